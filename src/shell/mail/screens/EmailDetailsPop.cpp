/*
 * Shows one mail: its text in stretches, its local receive time and its rewards.
 * PopEmailDetailsPanel stores the mail, connects the buttons and calls RefreshView, which clones a
 * label for each parsed stretch and makes the link stretches tappable. A mail with rewards shows
 * the claim button, one without shows the close button. Claiming goes through EmailManager, whose
 * callback closes the dialog.
 */
#include "shell/mail/screens/EmailDetailsPop.h"

#include <regex>

#include "data/records/EmailInfo.h"
#include "framework/time/GTimeUtils.h"
#include "platform/Host.h"
#include "platform/device/Device.h"
#include "services/ServiceHooks.h"
#include "services/mail/EmailManager.h"

COMPONENT(EmailDetailsPop);

namespace {

// "3/5/2024 1:07:00 PM".
std::string americanForm(DateTime time) {
    // Turns 0-23 into 12, 1-11, 12, 1-11: hour 0 gives 11 % 12 + 1 = 12, hour 12 gives 23 % 12 + 1
    // = 12 and hour 13 gives 24 % 12 + 1 = 1.
    return fmt::format("{} {}:{} {}", time.format("M/d/yyyy"), (time.hour() + 11) % 12 + 1, time.format("mm:ss"),
                       time.hour() < 12 ? "AM" : "PM");
}

}  // namespace

void EmailDetailsPop::setup() {
    _productCell->setActive(false);
}

// Call it once for each dialog, since it adds listeners and cloned labels without removing earlier
// ones.
void EmailDetailsPop::PopEmailDetailsPanel(std::shared_ptr<EmailInfo> info) {
    _info = std::move(info);
    _closeBtn->onClick.add({this, &EmailDetailsPop::close});
    _claimBtn->onClick.add({this, &EmailDetailsPop::OnClaimClick});
    RefreshView();
}

void EmailDetailsPop::RefreshView() {
    // The label is only the pattern to clone from, so it stays hidden and each clone is switched
    // on once its text is set.
    _emailContentLabel->setActive(false);
    for (const MailLabelInfo& label : EmailInfo::ParseMailContentLabel(_info->content)) {
        const Ref<Node> text = _emailContentLabel->node()->clone(_contentView);
        text->get<Text>()->setText(std::string(strings::trim(label.LabelValue)));
        text->setActive(true);
        if (label.LabelKey == EmailInfo::URLKey) AddUrlClickEvent(text, label.LabelValue);
    }
    _receiveTimeLabel->setText(americanForm(GTimeUtils::ConvertToLocalOrUtcDateTime(_info->receiveTime)));

    const bool hasRewards = _info->IsHasReward();
    _claimBtn->setActive(hasRewards);
    // Rewards that are booked and not yet paid are claimed already.
    _claimBtn->setInteractable(_info->IsCanClaim());
    _rewardNode->setActive(hasRewards);
    _closeBtn->setActive(!hasRewards);
    ServiceHooks::installed().showRewards(_rewardContent, _productCell, _info->rewardList);
    CheckEmailRewardList();
}

std::string EmailDetailsPop::findAddress(std::string_view text) {
    // The matcher recurses for each character, and the text is the server's.
    constexpr size_t longestLooked = 1024;
    // Static, so that the costly building of the expression happens once and not for each link.
    static const std::regex address(
        R"(https?://(www\.)?[-a-zA-Z0-9@:%._+~#=]{1,256}\.[a-zA-Z0-9()]{1,6}\b([-a-zA-Z0-9()!@:%_+.~#?&/=]*))");
    // The match points into this string, so it needs a name and must live until match.str() has
    // copied the result. An address that begins past the first 1024 characters is not found, and
    // one that crosses that limit is cut there.
    const std::string start(text.substr(0, longestLooked));
    std::smatch match;
    return std::regex_search(start, match, address) ? match.str() : "";
}

void EmailDetailsPop::AddUrlClickEvent(const Ref<Node>& text, const std::string& url) {
    const std::string address = findAddress(url);
    // A stretch marked as a link but holding no web address stays plain text.
    if (address.empty()) return;
    text->setState("link");
    text->add<Button>()->onClick.add([address] { Host::device().openUrl(address); });
}

void EmailDetailsPop::CheckEmailRewardList() const {
    for (const RewardData& reward : _info->rewardList) {
        // Only reports amounts of zero or below; the mail is shown all the same.
        if (reward.count < 1)
            Log::error("Mail {} has no amount of its reward {}", _info->emailId.value_or(""), reward.id);
    }
}

void EmailDetailsPop::OnClaimClick() {
    // The dialog stays open until the manager calls back. The button is hidden before closing so
    // that it takes no further tap meanwhile.
    EmailSystem::EmailManager::Instance().OnEmailClaimReq(_info, {this, [this] {
                                                                      _claimBtn->setActive(false);
                                                                      close();
                                                                  }});
}
