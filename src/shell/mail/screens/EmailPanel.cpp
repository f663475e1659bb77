/*
 * Lists the mails by tab and opens one on a tap. setup() builds the tabs, picks the first with
 * unread mail and draws the list; from then on tab taps and mail events lead to
 * RefreshEmailItemList, which fetches, filters and sorts anew each time. Rows are recycled through
 * a pool, so a UIEmailItem serves different mails in turn and RefreshItem must reset everything it
 * shows. Reading a mail or its expiry raises the status event, which brings the control back to
 * the same redraw.
 */
#include "shell/mail/screens/EmailPanel.h"

#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimeUtils.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/core/Lists.h"
#include "services/analytics/LogEvent.h"
#include "services/mail/EmailManager.h"
#include "shell/mail/screens/EmailDetailsPop.h"
#include "shell/ui/GUIManager.h"

COMPONENT(UIEmailTabItem);
COMPONENT(UIEmailItem);
COMPONENT(EmailPanel);

using EmailSystem::EmailManager;

namespace {

constexpr const char* _otherTabLang = "lang2914";
constexpr float markerDelay = 0.1f;

}  // namespace

void UIEmailTabItem::CreateTabItem(int tabIndex, const EmailTabStruct& tabInfo) {
    _tabIndex = tabIndex;
    _tabInfo = tabInfo;
    LanguageExtend::SetLang(_emailTabNameLabel, tabInfo.lang);
}

void UIEmailItem::RefreshItem(std::shared_ptr<EmailInfo> info) {
    _info = std::move(info);
    LanguageExtend::SetTextAndFontUpdate(_emailTitleLabel, _info->title);
    LanguageExtend::SetTextAndFontUpdate(_emailContentLabel, ClearEmailLabel(_info->content));
    // Replaced and not added, because a recycled row would otherwise gather one listener for each
    // mail it has shown.
    _detailsBtn->onClick.replace({this, &UIEmailItem::OnEmailDetailsClick});
    _redPoint->setActive(_info->status == EmailStatus::UnRead);
    self().setState("read", _info->status == EmailStatus::Read);
    self().setState("gift", _info->IsHasReward());
    // A mail counts as expired in the very second of its expiry. Its row is hidden but stays in
    // the panel's list until the next redraw.
    if (GTimeUtils::GetLocalTimeStamp() >= _info->expireTime) return setActive(false);

    // The countdown of the mail shown before would go on writing into the same label. The new one
    // raises the status event at its end, upon which the panel builds its list again.
    tw.kill();
    tw = GUtils::CDTimerByTimeStamp(_timeOutLabel, _info->expireTime,
                                    [] { EEvent::ins().Emit(EEventName::OnEmailStatusChange); });
}

std::string UIEmailItem::ClearEmailLabel(std::string_view text) {
    // Only the markers around a link go; the text between them stays in the preview.
    return strings::replaceAll(strings::replaceAll(text, EmailInfo::LinkOpening, ""), EmailInfo::LinkClosing, "");
}

void UIEmailItem::OnEmailDetailsClick() {
    // Reading the mail sorts the list anew, which hands this row another one.
    const std::shared_ptr<EmailInfo> mail = _info;
    GUIManager::addPop<EmailDetailsPop>()->PopEmailDetailsPanel(mail);
    EmailManager::Instance().OnEmailReadReq(mail);
    LogEvent::ins().Email_Open(mail->emailId.value_or(""), mail->emailType, mail->localEmailSource);
}

void EmailPanel::setup() {
    LogEvent::ins().Email_Click();
    _tabItem->setActive(false);
    _emailItem->setActive(false);
    _closeBtn->onClick.add({this, &EmailPanel::close});
    EEvent::ins().On(EEventName::OnEmailStatusChange, {this, &EmailPanel::RefreshEmailItemList});
    EEvent::ins().On(EEventName::OnReceiveNewEmail, {this, &EmailPanel::RefreshEmailItemList});
    InitTabItemList();
}

void EmailPanel::onDestroy() {
    EEvent::ins().Off(EEventName::OnEmailStatusChange, {this, &EmailPanel::RefreshEmailItemList});
    EEvent::ins().Off(EEventName::OnReceiveNewEmail, {this, &EmailPanel::RefreshEmailItemList});
    // The panel may close before the delayed refresh has run, which would then work on a destroyed
    // panel.
    GTimer::ins().removeDelay({this, &EmailPanel::RefreshTabSelectStatus});
}

void EmailPanel::InitTabItemList() {
    // Starts with all mail types and strikes out those that a listed tab claims. The rest form the
    // last tab, so a type added to the enum later shows up there without a change here.
    std::vector<EmailType> others = enumValues<EmailType>();
    for (const EmailTabStruct& tab : EmailTabHitList) {
        for (const EmailType type : tab.hitEmailTypeList) std::erase(others, type);
    }
    EmailTabHitList.push_back({others, _otherTabLang});

    for (int index = 0; index < std::ssize(EmailTabHitList); ++index) {
        const Ref<Node> tab = _tabItem->clone(_tabItemParent);
        _emailTabList.push_back(tab->get<UIEmailTabItem>());
        // The index is the tab's place in both EmailTabHitList and _emailTabList, which must
        // therefore keep the same order.
        _emailTabList.back()->CreateTabItem(index, EmailTabHitList[index]);
        tab->getOrAdd<Button>()->onClick.add({this, [this, index] { OnTabClick(index); }});
        tab->setActive(true);
    }
    _selectTabGo->moveToLast();
    JumpUnreadTabIndex();
    // OnTabClick draws only when the index changes. When the first tab has the unread mail, or no
    // tab has, the index stays 0 and nothing would be drawn without this call.
    RefreshTabSelectStatus();
    // The marker copies the tab's world position at the moment of the call; this second pass
    // catches a tab that has moved since.
    GTimer::ins().addDelay({this, &EmailPanel::RefreshTabSelectStatus}, markerDelay, "MailTabRefresh");
}

void EmailPanel::JumpUnreadTabIndex() {
    for (int index = 0; index < std::ssize(EmailTabHitList); ++index) {
        // The first tab with unread mail wins; without one the index keeps its starting value.
        if (GetTabIndexUnreadEmailCount(index) > 0) return OnTabClick(index);
    }
}

void EmailPanel::OnTabClick(int index) {
    if (std::exchange(_curOpenTabIndex, index) != index) RefreshTabSelectStatus();
}

void EmailPanel::RefreshTabSelectStatus() {
    const Ref<UIEmailTabItem> tab = _emailTabList.at(_curOpenTabIndex);
    _selectTabGo->setWorldPosition(tab->node()->worldPosition());
    LanguageExtend::SetLang(_selectTabLabel, tab->TabInfo().lang);
    RefreshEmailItemList();
}

void EmailPanel::RefreshEmailItemList() {
    // Fetching may purge expired mail and so come back here; the rows are cleared only afterwards.
    Mails mails = GetTabIndexEmailInfoList(_curOpenTabIndex);
    std::ranges::stable_sort(mails, [](const auto& a, const auto& b) {
        // Status and type sort upwards, but the times are swapped between the sides, so the newer
        // mail comes first: of 100 and 200, 200 leads. Mails equal in all three keep the manager's
        // order.
        return std::tie(a->status, a->emailType, b->receiveTime) < std::tie(b->status, b->emailType, a->receiveTime);
    });

    // Takes the old rows out of the member first, so it is empty while they are switched off and
    // can be filled again below.
    for (const auto& row : std::exchange(_itemList, {})) {
        row->setActive(false);
        _emailPools.Put(row);
    }
    for (const auto& mail : mails) {
        Ref<UIEmailItem> row = _emailPools.Get();
        if (!row) row = _emailItem->clone(_emailItemParent)->get<UIEmailItem>();
        // Has to come before RefreshItem, which may hide the row again for an expired mail.
        row->setActive(true);
        // Rows come from the pool in no useful order, so each is moved to the place of its mail.
        row->node()->setSiblingIndex(static_cast<int>(_itemList.size()));
        row->RefreshItem(mail);
        _itemList.push_back(row);
    }
    // Asks for visible rows and not for an empty list, since rows of expired mails are in the list
    // but hidden.
    _nothingAnyEmail->setActive(
        std::ranges::none_of(_itemList, [](const auto& row) { return row->node()->isActive(); }));
}

const EmailTabStruct& EmailPanel::GetEmailTabStruct(int index) const {
    // An index outside the range falls to the nearest tab: with two tabs, -1 gives 0 and 5 gives
    // 1. The list must not be empty.
    return EmailTabHitList[std::clamp(index, 0, static_cast<int>(EmailTabHitList.size()) - 1)];
}

EmailPanel::Mails EmailPanel::GetTabIndexEmailInfoList(int index) const {
    const std::vector<EmailType>& types = GetEmailTabStruct(index).hitEmailTypeList;
    Mails mails = EmailManager::Instance().GetTotalEmailList();
    // Works on this function's own list; the manager's stays whole, though the mails themselves
    // are shared.
    std::erase_if(mails, [&](const auto& mail) { return !lists::contains(types, mail->emailType); });
    return mails;
}

int EmailPanel::GetTabIndexUnreadEmailCount(int index) const {
    // The caller only asks whether the result is above zero, so finding one unread mail is enough.
    return lists::contains(GetTabIndexEmailInfoList(index), EmailStatus::UnRead, &EmailInfo::status);
}
