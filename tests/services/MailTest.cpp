/*
 * Follows mails from two origins through one mail box: those the test server stores for the
 * account, and local ones the game writes for leftover event rewards. Some tests tap through the
 * list and the details, others call the manager directly and read its list after a few frames.
 * Claims are checked by the requests sent and by the amounts owned, because a reward has to be
 * paid exactly once through double claims, failed replies and restarts.
 */
#include <nlohmann/json.hpp>

#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "data/modules/board/Products.h"
#include "data/player/Email.h"
#include "data/player/Store.h"
#include "economy/rewards/screens/RewardFly.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageManager.h"
#include "framework/time/GTimeUtils.h"
#include "platform/scene/Scene.h"
#include "services/ServicesFixture.h"
#include "services/mail/EmailManager.h"

namespace {

using EmailSystem::EmailManager;

constexpr int Day = 86'400;
constexpr int KeptDays = 7;
constexpr const char* ClaimPath = "appClaimEmail";

class MailTest : public ServicesTest {
protected:
    void SetUp() override {
        // The constants are replaced before the game starts, so the run begins with them. Doubled
        // braces are how fmt writes a single one, giving {"mailOpenLevel": 1,
        // "localEmailTimeOutDays": 7}.
        TestTables::setConstants(fmt::format(R"({{"mailOpenLevel": 1, "localEmailTimeOutDays": {}}})", KeptDays));
        startAsGuest();
    }

    // Stores an unread mail that expires in a day. Fields in details replace the defaults of the
    // same name, so {"status", 1} gives a read mail that is otherwise the same. The account must
    // be signed in first, since its id is the address.
    void serverSends(const std::string& id, const Json& details = Json::object()) {
        Json mail = {{"emailId", id},
                     {"title", "Title " + id},
                     {"content", "Hello"},
                     {"addition", ""},
                     {"createAt", game.clock.utcSeconds()},
                     {"expireAt", game.clock.utcSeconds() + Day},
                     {"status", 0},
                     {"templateCode", "Compensation"}};
        mail.update(details);
        game.server().store.addMail(DB::Account().Userid, mail);
    }

    // The server carries attachments as JSON text inside the mail's JSON, hence the dump(). A
    // rewardType of 1 means an item kind, 2 a product.
    static Json attaching(MyItemType kind, int count) {
        return {{"addition", Json{{"list", {{{"id", kind}, {"rewardType", 1}, {"count", count}}}}}.dump()}};
    }

    static EmailManager::Mail mailLeftoverGold() {
        const auto mail =
            EmailInfo::GetActivityRewardEmailInfo(EmailRewardActivityType::DailyEvent, GTimeUtils::GetLocalTimeStamp(),
                                                  {RewardData().setMyItem(MyItemType::Gold, 70)});
        box().RewardSendToEmail(mail);
        return mail;
    }

    // Asked for anew at each use, so no test holds a reference from before a restart.
    static EmailManager& box() { return EmailManager::Instance(); }

    // The reply needs some frames to arrive. If the request fails, the result is whatever the box
    // still holds.
    std::vector<EmailManager::Mail> fetch() {
        box().OnEmailListReq();
        game.frames(3);
        return box().GetTotalEmailList();
    }

    void openOnlyMail() {
        goHome();
        player.tap("mailBtn");
        game.wait(0.5);
        player.tap("_emailItem");
    }
};

TEST_F(MailTest, AServerMailIsReadAndClaimed) {
    serverSends(
        "a", {{"addition", R"({"list":[{"id":1,"rewardType":1,"count":50},{"id":1003,"rewardType":2,"count":1}]})"}});
    const int gold = owned(MyItemType::Gold);
    goHome();
    EXPECT_EQ(player.textOf("mailBtn/badge"), "1");

    player.tap("mailBtn");
    game.wait(0.5);
    EXPECT_TRUE(player.reads("Title a"));
    // The mail expires a day after it was sent and a moment has passed since, so the time left
    // reads just under 24 hours.
    EXPECT_TRUE(player.textOf("_emailItem/tm").starts_with("23:59"));
    player.tap("_emailItem");
    // Opening the details is what marks the mail as read: one request goes out and the badge
    // disappears before anything is claimed.
    EXPECT_EQ(requests("appGetEmail").size(), 1u);
    EXPECT_FALSE(player.sees("mailBtn/badge"));

    player.tap("_claimBtn");
    player.tap("RewardPop/okBtn");
    EXPECT_TRUE(isGone("EmailDetailsPop"));
    EXPECT_EQ(requests(ClaimPath).size(), 1u);
    EXPECT_EQ(owned(MyItemType::Gold), gold + 50);
    EXPECT_TRUE(player.sees("_nothingAnyEmail"));
    EXPECT_EQ(game.vendors.analytics.journal.values("track", "Email_Claim").at(0)["GetItem"],
              "MyItem,1,50|Product,1003,1");

    player.tap("EmailPanel/_closeBtn");
    player.tap("playBtn");
    // The claimed product is looked for on the board, so a battle has to be opened before it can
    // be counted.
    game.wait(2);
    const auto& desk = GBattle::ActiveBattle()->desk().products();
    EXPECT_EQ(std::ranges::count_if(desk, [](const auto& item) { return item->id() == 1003; }), 1);
}

TEST_F(MailTest, TheListIsAskedForAgainEveryFiveMinutes) {
    goHome();
    game.wait(2);
    const size_t asked = requests("appFindEmail").size();
    serverSends("later");
    // With the 2 seconds above this makes 292, still short of 300. The 15 seconds further down
    // bring it to 307, enough for exactly one more request.
    game.wait(290);
    EXPECT_EQ(requests("appFindEmail").size(), asked);
    EXPECT_FALSE(player.sees("mailBtn/badge"));
    game.wait(15);
    EXPECT_EQ(requests("appFindEmail").size(), asked + 1);
    EXPECT_EQ(player.textOf("mailBtn/badge"), "1");
}

TEST_F(MailTest, AVisitHomeLogsTheMailListOnlyAsATrace) {
    serverSends("a");
    uint64_t seen = Log::written();
    goHome();
    game.wait(1);
    // Without a fetched mail the loop below would have nothing to look at and would pass for the
    // wrong reason.
    ASSERT_EQ(box().GetTotalEmailList().size(), 1u);
    for (const Log::Line& line : Log::since(seen)) {
        if (line.text.find("emailId") != std::string::npos) {
            EXPECT_EQ(line.level, Log::Level::Debug) << line.text;
        }
    }
}

TEST_F(MailTest, ALocalMailOutlivesTheRunAndPaysOnce) {
    // With the server stopped, the mail found after the restart can only come from the local save.
    game.server().stop();
    const std::string englishTitle = mailLeftoverGold()->title;
    game.restart();
    // Called for its effect alone: the mail box has to exist before the event is emitted, or it
    // could not renew its texts.
    box();
    Language::LanguageManager::Instance().setLanguage("ChineseSimplified");
    EEvent::ins().Emit(EEventName::OnLanguageChange);
    const EmailManager::Mail mail = box().GetTotalEmailList().at(0);
    EXPECT_NE(mail->title, englishTitle);

    const int gold = owned(MyItemType::Gold);
    openOnlyMail();
    player.tap("_claimBtn");
    // A second claim of the mail just claimed by the tap. The gold may still rise by 70 only.
    box().OnEmailClaimReq(mail, {});
    game.wait(1);
    EXPECT_EQ(owned(MyItemType::Gold), gold + 70);
    EXPECT_EQ(DB::Email().LocalEmailList.Count(), 0);
}

// A local mail's claim books its rewards: gems that the server refuses stay owed through a quit, the mail stays with
// nothing more to claim, and both are settled once the server answers.
TEST_F(MailTest, ALocalMailWhoseGemsAreRefusedStaysUntilTheyArePaidOnce) {
    const auto mail =
        EmailInfo::GetActivityRewardEmailInfo(EmailRewardActivityType::DailyEvent, GTimeUtils::GetLocalTimeStamp(),
                                              {RewardData().setMyItem(MyItemType::Gems, 25)});
    box().RewardSendToEmail(mail);
    const int gems = owned(MyItemType::Gems);
    // Without a times value the rule stays in force until heal(), so the uploads are refused after
    // the restart as well.
    game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}});
    box().OnEmailClaimReq(mail, {});
    game.wait(2);
    // Claiming again must not book the gems a second time, so one owed reward remains.
    box().OnEmailClaimReq(mail, {});
    EXPECT_EQ(owned(MyItemType::Gems), gems);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 1);
    ASSERT_EQ(box().GetTotalEmailList().size(), 1u);
    EXPECT_FALSE(box().GetTotalEmailList().front()->IsCanClaim());

    game.restart();
    game.wait(2);
    ASSERT_EQ(box().GetTotalEmailList().size(), 1u);
    EXPECT_FALSE(box().GetTotalEmailList().front()->IsCanClaim());
    game.server().traffic.heal();
    game.wait(15);
    EXPECT_EQ(owned(MyItemType::Gems), gems + 25);
    EXPECT_TRUE(box().GetTotalEmailList().empty());
    // One more start, to show that a settled debt is not paid out again.
    game.restart();
    game.wait(3);
    EXPECT_EQ(owned(MyItemType::Gems), gems + 25);
}

TEST_F(MailTest, ALocalMailExpires) {
    mailLeftoverGold();
    // One minute short of seven days the mail is still there; the next restart completes the seven
    // days and it is gone.
    game.restart(KeptDays * Day - 60);
    EXPECT_EQ(box().GetTotalEmailList().size(), 1u);
    game.restart(60);
    EXPECT_TRUE(box().GetTotalEmailList().empty());
}

TEST_F(MailTest, RewardsAreMailedEvenWithoutTheirTexts) {
    TestTables::replace("cfg_emailActivityRewardLangConfig", "{}");
    ASSERT_TRUE(mailLeftoverGold());
    // With no text configured, the name of the activity type serves as the title.
    EXPECT_EQ(box().GetTotalEmailList().at(0)->title, "DailyEvent");
}

TEST_F(MailTest, AFailedClaimCanBeTriedAgain) {
    serverSends("a", attaching(MyItemType::Gold, 50));
    // The rule is used up by one request, so the first claim fails and the second reaches the
    // server as usual.
    game.server().traffic.script({.path = ClaimPath, .reply = ServerReply{500}, .times = 1});
    const int gold = owned(MyItemType::Gold);
    openOnlyMail();

    player.tap("_claimBtn");
    player.waitFor("StoryTip");
    EXPECT_EQ(owned(MyItemType::Gold), gold);
    game.wait(4);
    // A mail with rewards shows no close button, but the back key still leaves it.
    EXPECT_FALSE(player.sees("EmailDetailsPop/_closeBtn"));
    player.back();
    game.wait(0.5);
    EXPECT_TRUE(isGone("EmailDetailsPop"));
    player.tap("_emailItem");
    player.tap("_claimBtn");
    player.waitFor("RewardPop");
    EXPECT_EQ(owned(MyItemType::Gold), gold + 50);
}

TEST_F(MailTest, AClaimedMailGoesEvenIfTheListCannotBeFetched) {
    serverSends("a", attaching(MyItemType::Gold, 50));
    const EmailManager::Mail mail = fetch().at(0);
    game.server().traffic.script({.path = "appFindEmail", .reply = ServerReply{500}});
    box().OnEmailClaimReq(mail, {});
    // The repeated claim sends nothing, as the single request below shows. The mail also has to
    // leave the box without the help of a new list, which the server refuses here.
    box().OnEmailClaimReq(mail, {});
    EXPECT_TRUE(fetch().empty());
    EXPECT_EQ(requests(ClaimPath).size(), 1u);
}

TEST_F(MailTest, ClaimedGemsThatCannotBeUploadedAreOwed) {
    serverSends("a", attaching(MyItemType::Gems, 25));
    const int gems = owned(MyItemType::Gems);
    const EmailManager::Mail mail = fetch().at(0);
    // Only the upload of the save is refused. The claim itself goes through and cannot be made
    // twice, so the gems have to be kept as a debt until an upload succeeds.
    game.server().traffic.script({.path = "/data", .reply = ServerReply{500}});
    box().OnEmailClaimReq(mail, {});
    game.wait(2);
    EXPECT_EQ(owned(MyItemType::Gems), gems);

    game.server().traffic.heal();
    game.restart();
    game.wait(3);
    EXPECT_EQ(owned(MyItemType::Gems), gems + 25);
}

TEST_F(MailTest, OneBadMailDoesNotHideTheOthers) {
    serverSends("expired", {{"expireAt", game.clock.utcSeconds() - 1}});
    serverSends("malformed", {{"createAt", "yesterday"}});
    serverSends("badAttachment", {{"addition", "{"}});
    // An unknown reward type, an unknown item and an unknown product: the three entries are
    // skipped, but the mail stays.
    serverSends("oddReward", {{"addition", R"({"list":[{"id":1,"rewardType":7},{"id":9999,"rewardType":1},)"
                                           R"({"id":999999,"rewardType":2,"count":1000000}]})"}});
    serverSends("good", {{"content", "{GoldNum}{n}{Other}{}{GoldNum}"}, {"templateCode", "compensation"}});
    player.setItem(MyItemType::Gold, 120);

    const auto mails = fetch();
    // Five were sent. The expired one and the one with an unreadable date are left out; the two
    // with bad attachments remain, without rewards.
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_TRUE(mails[0]->rewardList.empty());
    EXPECT_TRUE(mails[1]->rewardList.empty());
    // Known placeholders are filled in wherever they occur, {GoldNum} with 120 and {n} with a line
    // break. Unknown or empty ones stay as written.
    EXPECT_EQ(mails[2]->content, "120\n\r{Other}{}120");
    EXPECT_EQ(mails[2]->emailType, EmailType::Importance);
}

TEST_F(MailTest, ALargeCountOfAProductFliesAsOneIconWithItsNumber) {
    constexpr int many = 500, product = 1003;
    serverSends("many",
                {{"addition", fmt::format(R"({{"list":[{{"id":{},"rewardType":2,"count":{}}}]}})", product, many)}});
    openOnlyMail();
    player.tap("_claimBtn");
    player.tap("RewardPop/okBtn");
    // Few enough frames to catch the icon in flight; two seconds later it has landed and been
    // removed.
    game.frames(3);
    EXPECT_EQ(Scene::top().getAllInChildren<RewardFly>().size(), 1u);
    EXPECT_TRUE(player.reads("x500"));
    game.wait(2);
    EXPECT_TRUE(Scene::top().getAllInChildren<RewardFly>().empty());
    // The single icon is just for show: the full 500 products wait in the board's cache.
    EXPECT_EQ(std::ranges::count(DB::Products().getDeskCache(BattleType::battle), product), many);
}

TEST_F(MailTest, OnlyTheAddressInALinkIsOpened) {
    serverSends("a", {{"content", "See <url>here: https://example.org/news?a=1&b=2 now</url><url>file:///etc</url>"}});
    openOnlyMail();
    game.wait(0.5);
    player.tap(player.pointOf("EmailDetailsPop/_emailContentLabel[2]"));
    player.tap("EmailDetailsPop/_emailContentLabel[1]");
    // Two links are tapped but one address is opened. The words around it in the first link are
    // cut off, and the file address in the second is not followed.
    EXPECT_EQ(game.device.openedUrls, std::vector<std::string>{"https://example.org/news?a=1&b=2"});
}

TEST_F(MailTest, UnreadAndNewerMailsComeFirst) {
    serverSends("read", {{"status", 1}});
    serverSends("important", {{"templateCode", ""}});
    serverSends("older", {{"createAt", 1000}});
    serverSends("newer");
    goHome();
    player.tap("mailBtn");
    game.wait(0.5);

    // Position in the list is read from the height on screen, where a greater y is nearer the top.
    // Unread comes before read, then the template code decides, then the newer date: "older" dates
    // from second 1000 and still stands above "important".
    const auto heightOf = [&](const std::string& id) { return player.pointOf("=Title " + id).y; };
    EXPECT_GT(heightOf("newer"), heightOf("older"));
    EXPECT_GT(heightOf("older"), heightOf("important"));
    EXPECT_GT(heightOf("important"), heightOf("read"));
}

}  // namespace
