/*
 * Keeps the player's mail in two stores: server mails held in memory by id, and local reward mails
 * saved in `DB::Email`. `update` and the reload events lead to `OnEmailListReq`, whose reply
 * replaces the server store as a whole. Readers get both stores joined by `GetTotalEmailList`,
 * which first drops local mails that have expired or been paid. A claim splits by mail type:
 * reward mails are paid on the spot through the service hooks, others after the server accepts.
 * Screens learn of changes through events and then read the list again.
 */
#include "services/mail/EmailManager.h"

#include <nlohmann/json.hpp>

#include "config/Lang.h"
#include "data/player/Account.h"
#include "data/player/Email.h"
#include "data/player/Store.h"
#include "framework/events/EEvent.h"
#include "framework/language/SystemLanguage.h"
#include "framework/settings/Settings.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeUtils.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Lists.h"
#include "services/ServiceHooks.h"
#include "services/analytics/LogEvent.h"
#include "services/http/HttpMgr.h"
#include "services/mail/EmailServerInfo.h"

namespace EmailSystem {
namespace {

constexpr const char* EmailURL = "/mail/api/v1/app/appFindEmail";
constexpr const char* EmailDetailsInfoURL = "/mail/api/v1/app/appGetEmail";
constexpr const char* EmailClaimURL = "/mail/api/v1/app/appClaimEmail";
// In seconds.
constexpr int AutoReqEmailListIntervalTime = 300;
constexpr const char* claimTag = "EmailClaim";
// `Init` and `onDestroy` both loop over this one list, so an event added here is also
// unsubscribed.
constexpr std::array reloadEvents{EEventName::OnLanguageChange, EEventName::LoginOrDeleteAccount,
                                  EEventName::LogOutAccount};

// The signature and the body come from the same `parameters`, so a caller must have them complete
// beforehand. Signing has to come before the headers are moved into `PostSend`.
void post(const char* path, const Json& parameters, HttpMgr::Reply onReply) {
    HttpFields headers = HttpMgr::GetCommonHeaders(true, true);
    HttpMgr::GetHttpReqSign(headers, parameters);
    HttpMgr::PostSend(Settings::current().gameServer + path, std::move(headers), json::dump(parameters),
                      std::move(onReply));
}

Json parametersFor(const EmailInfo& mail) {
    return {{"lang", EmailManager::GetCurrentI18N()},
            {"emailId", mail.emailId.value_or("")},
            {"uid", DB::Account().Userid.Get()}};
}

void announceChange() {
    EEvent::ins().Emit(EEventName::OnEmailStatusChange);
}

// A ticket that is no longer in `OwedRewards` counts as paid.
bool isOwed(int ticket) {
    return std::ranges::find(DB::Store().OwedRewards.Get(), ticket, &OwedReward::ticket) !=
           DB::Store().OwedRewards.Get().end();
}

}  // namespace

void EmailManager::Init() {
    for (const EEventName event : reloadEvents)
        EEvent::ins().On(event, {this, &EmailManager::ClearServerEmailListReReq});
}

void EmailManager::onDestroy() {
    for (const EEventName event : reloadEvents)
        EEvent::ins().Off(event, {this, &EmailManager::ClearServerEmailListReReq});
    MonoSingleton::onDestroy();
}

void EmailManager::update() {
    time += FrameTime::delta();
    if (time < 1) return;
    // Subtracting keeps the remainder, so the checks don't drift: 0.98 plus a frame of 0.05 gives
    // 1.03, and 0.03 carries over to the next second.
    time -= 1;
    TimingEmailListReq();
}

void EmailManager::TimingEmailListReq() {
    // While logged out, `OnEmailListReq` returns before it stamps the time. Once the interval is
    // over this check therefore repeats about once a second, and the list is asked for soon after
    // a login.
    if ((GTimeUtils::deviceNow() - LastEmailListReqTime).totalSeconds() > AutoReqEmailListIntervalTime)
        OnEmailListReq();
}

void EmailManager::OnEmailListReq() {
    if (!DB::Account().IsLogin()) return;
    // Copied, because the reply handler compares it with the account of that later moment.
    const std::string userId = DB::Account().Userid;
    const Json parameters{{"pullReceived", true}, {"pullClaimed", false}, {"uid", userId}, {"lang", GetCurrentI18N()}};
    post(EmailURL, parameters, {this, [this, userId](HttpRequest&, const HttpResponse* reply) {
                                    // The mail of an account that has been left meanwhile is not this player's.
                                    if (reply && DB::Account().IsLogin() && DB::Account().Userid == userId)
                                        OnEmailListRes(*reply);
                                }});
    // Stamped at sending, not at the reply, so a failed request also waits for the full interval
    // before the timer tries again.
    LastEmailListReqTime = GTimeUtils::deviceNow();
}

void EmailManager::OnEmailListRes(const HttpResponse& reply) {
    // The list is asked for at every visit home: a good reply is only a trace, one that is refused a warning.
    Log::debug(reply.body);
    const auto envelope = ServerDataHelper::ParseAs<EmailServerDataRoot>(&reply);
    // On a refusal the previous list stays as it was.
    if (!envelope.succeeded() || !envelope.data) {
        Log::warning("The mail list was refused: {}", reply.body);
        return;
    }
    _SetServerEmailList(envelope.data->list);
    announceChange();
}

void EmailManager::_SetServerEmailList(const std::vector<EmailServerInfo>& list) {
    _serverEmailList.clear();
    for (const EmailServerInfo& entry : list) {
        // Drops statuses that the enum doesn't name. A server mail that expires at this very
        // second is still shown, while `ClearTimeOutLocalEmail` drops a local one at that point.
        const bool isShown =
            isNamed(static_cast<EmailStatus>(entry.status)) && entry.expireAt >= GTimeUtils::GetUTCTimeStamp();
        // The id is the key here and what a claim sends to the server, so a mail without one is
        // left out.
        if (isShown && !entry.emailId.empty()) _serverEmailList.set(entry.emailId, EmailInfo::FromServer(entry));
    }
}

void EmailManager::ClearServerEmailListReReq() {
    // The local texts are changed and the server's mails dropped before the announcement, so
    // listeners don't redraw the old language or the old account's mail. The server part then
    // stays empty until a reply comes, and for as long as nobody is logged in.
    LocalEmailSwitchLanguage();
    _serverEmailList.clear();
    announceChange();
    OnEmailListReq();
}

void EmailManager::LocalEmailSwitchLanguage() {
    bool changed = false;
    for (const Mail& mail : DB::Email().LocalEmailList) {
        std::string title, content;
        // A mail whose source yields no text keeps the title and content it has.
        if (!mail || !EmailInfo::GetEmailContent(mail->localEmailSource, title, content)) continue;
        mail->title = title;
        mail->content = content;
        changed = true;
    }
    // The mails are edited in place through their pointers, so the list is saved once after the
    // loop, and only if a text was replaced.
    if (changed) DB::Email().SaveLocalEmailList();
}

std::string EmailManager::GetCurrentI18N() {
    switch (Lang::L()) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return "zh-CN";
        case SystemLanguage::ChineseTraditional: return "zh-TW";
        case SystemLanguage::French: return "fr-FR";
        case SystemLanguage::German: return "de-DE";
        case SystemLanguage::Japanese: return "ja-JP";
        case SystemLanguage::Korean: return "ko-KR";
        case SystemLanguage::Portuguese: return "pt-PT";
        case SystemLanguage::Russian: return "ru-RU";
        case SystemLanguage::Spanish: return "es-ES";
        // Languages without a case of their own get English texts. The notice request uses this
        // mapping too.
        default: return "en-US";
    }
}

std::vector<EmailManager::Mail> EmailManager::GetTotalEmailList() {
    // Reading the list can thus change it and send `OnEmailStatusChange` before this returns. Each
    // removal comes before its announcement, so a listener that asks for the list again finds
    // those mails gone already.
    ClearTimeOutLocalEmail();
    ClearPaidLocalEmail();
    std::vector<Mail> mails = _serverEmailList.values();
    std::ranges::copy(DB::Email().LocalEmailList, std::back_inserter(mails));
    return mails;
}

bool EmailManager::IsNotNewEmail(int& count) {
    // Counting through `status` dereferences each mail. It relies on the clean-up in
    // `GetTotalEmailList`, which also removes null entries from the local list.
    count = static_cast<int>(std::ranges::count(GetTotalEmailList(), EmailStatus::UnRead, &EmailInfo::status));
    return count > 0;
}

void EmailManager::ClearTimeOutLocalEmail() {
    const DateTime now = GTimeServer::Now();
    // Works on a copy, so the stored list is set and the change announced only when something was
    // really removed.
    std::vector<Mail> kept = DB::Email().LocalEmailList;
    const auto isOver = [now](const Mail& mail) {
        // A null entry counts as expired.
        return !mail || GTimeUtils::ConvertToLocalOrUtcDateTime(mail->expireTime) <= now;
    };
    if (std::erase_if(kept, isOver) == 0) return;
    DB::Email().LocalEmailList.Set(std::move(kept));
    announceChange();
}

// A mail whose booking was paid while nobody listened, as at start-up.
void EmailManager::ClearPaidLocalEmail() {
    // Loops over a copy, because `RemoveLocalEmailInfo` changes the list.
    for (const Mail& mail : std::vector(DB::Email().LocalEmailList.Get())) {
        // Ticket 0 means that no booking is tied to the mail, so an unclaimed mail stays. A mail
        // with ticket 7 goes once 7 is missing from `OwedRewards`.
        if (mail && mail->owedTicket != 0 && !isOwed(mail->owedTicket)) RemoveLocalEmailInfo(mail);
    }
}

void EmailManager::RewardSendToEmail(Mail info) {
    if (!info) return;
    DB::Email().LocalEmailList.Add(std::move(info));
    EEvent::ins().Emit(EEventName::OnReceiveNewEmail);
}

// `info` is read again after a removal, so it must not refer to an element of the list itself. The
// callers here pass pointers that they hold separately.
void EmailManager::RemoveLocalEmailInfo(const Mail& info) {
    while (DB::Email().LocalEmailList.Contains(info)) DB::Email().LocalEmailList.Remove(info);
    announceChange();
}

// `info` must not be null. The status changes before anything is sent, so a second call for the
// same mail does nothing.
void EmailManager::OnEmailReadReq(Mail info) {
    if (info->status != EmailStatus::UnRead) return;
    info->status = EmailStatus::Read;
    announceChange();
    DB::Email().SaveLocalEmailList();
    // Reward mails are local and the server is not asked about them. For the others the reply is
    // ignored.
    if (info->emailType != EmailType::Reward && DB::Account().IsLogin())
        post(EmailDetailsInfoURL, parametersFor(*info), {});
}

void EmailManager::OnEmailClaimReq(const Mail& info, Callback<> callback) {
    // `claims` blocks a second tap while the first claim is under way. A refused server claim is
    // taken out again and can be retried.
    if (!info->IsCanClaim() || lists::contains(claims, info)) return;
    if (info->emailType == EmailType::Reward) return claimLocal(info, std::move(callback));
    if (DB::Account().IsLogin()) claimFromServer(info, std::move(callback));
}

// The rewards are booked as owed in the same step, and paid now or when the server next answers. Until then the
// mail stays, with nothing more to claim.
void EmailManager::claimLocal(const Mail& info, Callback<> callback) {
    claims.push_back(info);
    LogEvent::ins().Email_Claim("", EmailType::Reward, info->rewardList, info->localEmailSource);
    info->status = EmailStatus::Read;
    // The payment may go through inside this call, when `OnRewardPaid` can't match the mail yet
    // because `owedTicket` is unset. That is why the booking is looked up right after.
    const int ticket = ServiceHooks::installed().payEarned(info->rewardList, claimTag, callback);
    if (!isOwed(ticket)) {
        RemoveLocalEmailInfo(info);
        return announceChange();
    }
    // Saved with the mail, so that `OnRewardPaid` can find it later, or `ClearPaidLocalEmail`
    // after a restart.
    info->owedTicket = ticket;
    DB::Email().SaveLocalEmailList();
    announceChange();
}

void EmailManager::OnRewardPaid(int ticket) {
    // 0 marks mails without a booking, so matching it would delete unclaimed mails.
    if (ticket <= 0) return;
    for (const Mail& mail : std::vector(DB::Email().LocalEmailList.Get())) {
        if (mail && mail->owedTicket == ticket) RemoveLocalEmailInfo(mail);
    }
}

void EmailManager::claimFromServer(const Mail& info, Callback<> callback) {
    claims.push_back(info);
    closeWaiting = ServiceHooks::installed().openWaiting();
    // The mail and the callback are captured by value, so the mail outlives a list that is cleared
    // or replaced before the reply.
    post(EmailClaimURL, parametersFor(*info), {this, [this, info, callback](HttpRequest&, const HttpResponse* reply) {
                                                   OnEmailClaimRes(ServerDataHelper::Parse(reply).succeeded(), info,
                                                                   callback);
                                               }});
}

void EmailManager::OnEmailClaimRes(bool accepted, const Mail& info, Callback<> callback) {
    // The member is emptied before the closer runs, so the same dialog is not closed twice.
    if (closeWaiting) std::exchange(closeWaiting, {})();
    if (!accepted) {
        // Makes the mail claimable again. The callback does not run on this path.
        std::erase(claims, info);
        return ServiceHooks::installed().showTip("lang100031");
    }
    // The server will not hand this mail out again, so rewards that cannot be granted now are owed.
    ServiceHooks::installed().payEarned(info->rewardList, claimTag, callback);
    LogEvent::ins().Email_Claim(info->emailId.value_or(""), info->emailType, info->rewardList, info->localEmailSource);

    // The fresh list may never come, and a claimed mail must not stay on offer.
    _serverEmailList.erase(info->emailId.value_or(""));
    announceChange();
    OnEmailListReq();
}

void EmailManager::PassSupplyAgain(MyItemType itemType) {
    guarded([itemType] { ServiceHooks::installed().supplyPass(itemType); });
}

}  // namespace EmailSystem
