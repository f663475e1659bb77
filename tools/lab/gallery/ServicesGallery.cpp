/*
 * Opens the mail, notice, login, follow and rating screens with sample content. The mail entries
 * build EmailInfo records and either send them through EmailManager, to be listed in the panel, or
 * hand one to the details pop. Screens that need no state are added as they are.
 */
#include "data/DB.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "data/records/EmailInfo.h"
#include "framework/time/GTimeUtils.h"
#include "lab/gallery/Gallery.h"
#include "services/mail/EmailManager.h"
#include "services/notices/NoticeInfo.h"
#include "shell/account/screens/LoginPanel.h"
#include "shell/mail/screens/EmailDetailsPop.h"
#include "shell/mail/screens/EmailPanel.h"
#include "shell/notices/screens/NoticePanel.h"
#include "shell/social/screens/FaceBookFollowUsPanel.h"
#include "shell/social/screens/RatePop.h"
#include "shell/ui/GUIManager.h"

namespace {

// Sends a mail with three fixed rewards, dated back by whole days: 3 takes three times
// DayTotalSecond off the present time. Gives back the same record that was sent, so that a caller
// can change it or open it.
std::shared_ptr<EmailInfo> sendLeftovers(EmailRewardActivityType sender, int daysAgo = 0) {
    const auto mail = EmailInfo::GetActivityRewardEmailInfo(
        sender, GTimeUtils::GetLocalTimeStamp() - daysAgo * GTimeUtils::DayTotalSecond,
        {RewardData().setMyItem(MyItemType::Gold, 350), RewardData().setMyItem(MyItemType::Energy, 40),
         RewardData().setProduct(1005, 2)});
    EmailSystem::EmailManager::Instance().RewardSendToEmail(mail);
    return mail;
}

}  // namespace

GALLERY(EmailPanel) {
    sendLeftovers(EmailRewardActivityType::GoldBattlePass);
    sendLeftovers(EmailRewardActivityType::OrderRank, 3);
    // Marked as read before the panel is built; the other two keep the status they were made with.
    sendLeftovers(EmailRewardActivityType::DailyTaskReward, 13)->status = EmailStatus::Read;
    GUIManager::addPop<EmailPanel>();
}

GALLERY(EmailPanelEmpty) {
    GUIManager::addPop<EmailPanel>();
}

GALLERY(EmailDetailsPop) {
    GUIManager::addPop<EmailDetailsPop>()->PopEmailDetailsPanel(sendLeftovers(EmailRewardActivityType::OrderRank));
}

// A race's mail holds its rank's prize and its stages': four rewards in one row, each with its info sign.
GALLERY(EmailDetailsPopFourRewards) {
    // Built here because sendLeftovers has its three rewards fixed.
    const auto mail =
        EmailInfo::GetActivityRewardEmailInfo(EmailRewardActivityType::StarCollectRank, GTimeUtils::GetLocalTimeStamp(),
                                              {RewardData().setProduct(123, 2), RewardData().setProduct(21, 1),
                                               RewardData().setProduct(1005, 1), RewardData().setProduct(103, 1)});
    EmailSystem::EmailManager::Instance().RewardSendToEmail(mail);
    GUIManager::addPop<EmailDetailsPop>()->PopEmailDetailsPanel(mail);
}

GALLERY(EmailDetailsPopWithLink) {
    // Not sent to the manager, but handed straight to the pop. The url tags inside the text mark
    // the link.
    const auto mail = std::make_shared<EmailInfo>();
    mail->title = "New recipes";
    mail->content =
        "The spring menu is ready! Read about it on<url>https://example.org/news</url>and tell us what to cook next.";
    mail->receiveTime = GTimeUtils::GetLocalTimeStamp();
    GUIManager::addPop<EmailDetailsPop>()->PopEmailDetailsPanel(mail);
}

GALLERY(HomeWithMail) {
    sendLeftovers(EmailRewardActivityType::DailyEvent);
    player.back();
    // The level changes once home is up, so what it brings appears there.
    player.waitFor("LayerHome");
    DB::User().IsAutoPopFaceBookFollowUs = true;
    player.setLevel(9);
}

GALLERY(NoticePanel) {
    NoticeInfo notice;
    notice.title = "The kitchen is open!";
    notice.content = "Merge ingredients, serve your guests and spend the gold on making every room your own.";
    GUIManager::addPop<NoticePanel>()->ShowNotice(notice);
}

GALLERY(LoginPanel) {
    GUIManager::addPop<LoginPanel>();
}

GALLERY(LoginPanelSignedIn) {
    // The platform is written after the login is through, so that the login cannot put its own in
    // place.
    game.waitUntil([] { return DB::Account().IsLogin(); });
    DB::Account().LoginPlatform = "Google";
    GUIManager::addPop<LoginPanel>();
}

GALLERY(FaceBookFollowUsPanel) {
    GUIManager::addPop<FaceBookFollowUsPanel>();
}

GALLERY(RatePop) {
    GUIManager::addPop<RatePop>();
}
