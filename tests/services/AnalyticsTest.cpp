/*
 * Plays the game or calls the event code directly, then reads the journals of the test vendors to
 * see which events left, with which fields and in what order. One call can reach several vendors
 * in different forms, so the tests compare their journals. Journals keep growing, which is why
 * start-up traffic is cleared before most checks. Some events wait in a queue that empties by time
 * or by frames, so the tests let the game run before they look.
 */
#include <nlohmann/json.hpp>

#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/player/Account.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "enums/ADPlacement.h"
#include "enums/ScratchType.h"
#include "platform/scene/Node.h"
#include "platform/vendors/AdImpression.h"
#include "services/analytics/AttributionBridge.h"
#include "services/analytics/CrashReportBridge.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "support/PlayTest.h"

namespace {

using Names = std::vector<std::string>;

constexpr double Day = 86'400;

class AnalyticsTest : public PlayTest {
protected:
    // Drops what the start itself reported, so that later counts and exact name lists hold just
    // what the test caused.
    void startQuietly() {
        player.startSeasoned();
        forget();
    }

    // The ads vendor has a journal of its own that stays untouched here.
    void forget() {
        for (Journal* journal : {&analytics, &attribution, &crashes, &social}) journal->clear();
    }

    int timesSent(const std::string& event) const { return static_cast<int>(analytics.values("track", event).size()); }

    // An event that was never sent gives an empty object. Indexing that yields null, so the
    // comparison fails cleanly instead of reading the back of an empty list.
    Json last(const std::string& event) const {
        const auto sent = analytics.values("track", event);
        return sent.empty() ? Json::object() : sent.back();
    }

    // A batch may carry only some of the keys, so the value found so far serves as the default for
    // the next batch. Batches with GemsNum 50, then no GemsNum, then GemsNum 20 give 20. A key
    // that no batch has gives null.
    Json userProperty(const std::string& key) const {
        Json value;
        for (const Json& batch : analytics.values("userSet")) value = batch.value(key, value);
        return value;
    }

    // These references are bound once per test and are still used after game.restart(), so they
    // rely on the vendors and the event logger living through a restart.
    LogEvent& events = LogEvent::ins();
    Journal& analytics = game.vendors.analytics.journal;
    Journal& attribution = game.vendors.attribution.journal;
    Journal& crashes = game.vendors.crashReports.journal;
    Journal& social = game.vendors.social.journal;
};

TEST_F(AnalyticsTest, CountsStartsAndDays) {
    game.start();
    EXPECT_EQ(analytics.values("track", "Gems_Get").at(0)["Type"], "Initial");
    EXPECT_EQ(last("Start_Login").dump(), R"({"MyLevel":1,"IsNew":true,"FirstBegin":true,"LogType":"app"})");
    EXPECT_EQ(last("LoginDaily_Firstday").dump(), R"({"day":1})");
    Names conversions = attribution.names("sendEvent");
    // Just the first five names are fixed here. With fewer than five, resize would pad the list
    // with empty names and the comparison would fail.
    conversions.resize(5);
    EXPECT_EQ(conversions,
              (Names{"af_First_Login", "af_LevelUp", "af_LevelUp_1", "Start_Login", "LoginDaily_Firstday"}));

    // The login ends some time after the start, and the UserId check below needs its result.
    ASSERT_TRUE(game.waitUntil([] { return DB::Account().IsLogin(); }));
    forget();
    // A minute later the same day still counts, so neither the initial gems nor the daily event
    // may come again, while OpenNum does go up to 2.
    game.restart(60);
    EXPECT_EQ(last("Start_Login")["FirstBegin"], false);
    EXPECT_EQ(timesSent("LoginDaily_Firstday") + timesSent("Gems_Get"), 0);
    EXPECT_EQ(userProperty("OpenNum"), 2);
    EXPECT_EQ(userProperty("UserId"), DB::Account().Userid.Get());

    game.restart(Day);
    EXPECT_EQ(last("LoginDaily_Firstday")["day"], 2);
    EXPECT_EQ(last("Start_Login")["IsNew"], false);
}

TEST_F(AnalyticsTest, NoCredentialReachesASink) {
    game.start();
    // The second start finds a saved account, so the journals cover a first start as well as a
    // return before they are searched.
    game.restart();
    game.wait(5);
    ASSERT_TRUE(DB::Account().IsLogin());
    for (const Journal* journal : {&analytics, &attribution, &crashes, &social, &game.vendors.ads.journal}) {
        const std::string all = strings::join(journal->lines(), "\n");
        EXPECT_FALSE(strings::contains(all, DB::Account().Token.Get()));
        EXPECT_FALSE(strings::contains(all, game.device.uniqueId));
    }
}

TEST_F(AnalyticsTest, TheTextCopyKeepsOrderAndDropsAbsentValues) {
    startQuietly();
    // Analytics gets Absent as null, while the attribution copy turns values into text and leaves
    // Absent out. X is added twice: it keeps its first place but takes the last value, 2. The tiny
    // number 0.00005 is written as 5E-05.
    events.Track("Level_Up", false, false).Add("X", 1).Add("Absent", std::optional<double>()).Add("Flag", true);
    events.Add("Price", 2.99f).Add("Tiny", 0.00005).Add("Kind", MyItemType::Gems).Add("X", 2).Send();

    EXPECT_TRUE(last("Level_Up").at("Absent").is_null());
    EXPECT_EQ(attribution.values("sendEvent", "Level_Up").at(0).dump(),
              R"({"X":"2","Flag":"True","Price":"2.99","Tiny":"5E-05","Kind":"Gems"})");

    forget();
    // Sending user properties when none were added must not produce an empty batch.
    events.UserSetTrack().UserSetTrackSend();
    EXPECT_TRUE(analytics.lines().empty());
}

TEST_F(AnalyticsTest, OnlyListedMilestonesHaveAnEventOfTheirOwn) {
    startQuietly();
    // 4.99 gives the general event alone, while 2.99 also gives one named after the price, with
    // the dot written as an underscore. Room 101 has no event of its own either.
    events.AF_TriggerPrice(4.99f);
    events.AF_TriggerPrice(2.99f);
    events.AF_FurnishRoom(101);

    EXPECT_EQ(attribution.names("sendEvent"),
              (Names{"af_TriggerPrice", "af_TriggerPrice", "af_TriggerPrice_2_99", "af_FurnishRoom"}));
    EXPECT_EQ(attribution.values("sendEvent", "af_TriggerPrice_2_99").at(0)["TriggerPrice"], "2_99");
    EXPECT_EQ(social.names("logAppEvent").at(2), "FB_TriggerPrice_2_99");
    EXPECT_TRUE(analytics.names("track").empty());
}

TEST_F(AnalyticsTest, AMergeAndASpendAreReported) {
    player.startSeasoned();
    constexpr int wheat = 1001;
    player.placeProduct(wheat, 4, 2);
    player.placeProduct(wheat, 4, 3);
    player.setItem(MyItemType::Gems, 50);
    // Read before the spend, because the check is on the growth of the counter and not on its
    // absolute value.
    const int spentBefore = DB::Track().UserGem;
    // Placing products and setting items may report too, so the journals are cleared after the
    // board is ready.
    forget();

    player.drag(player.tile(4, 2), player.tile(4, 3));
    DB::User().changeItem(MyItemType::Gems, -30, "Bubble");
    DB::User().changeItem(MyItemType::WishingTicket, 2, "Gift");
    game.wait(1);

    EXPECT_EQ(last("Merge_Item")["ItemId"], wheat + 1);
    // GemsNum is the amount spent and NowNum what is left: 50 - 30 = 20. The user property of the
    // same name, checked below, holds the balance instead.
    EXPECT_EQ(last("Gems_Use").dump(),
              R"({"MyLevel":1,"IsNew":true,"GemsNum":30,"NowNum":20,"Type":"Bubble","OpenScene":"battle"})");
    EXPECT_EQ(DB::Track().UserGem.Get(), spentBefore + 30);
    EXPECT_EQ(userProperty("GemsNum"), 20);
    EXPECT_EQ(userProperty("WishTicketNum"), 2);
    // The exact list also shows that the merge and the gained tickets do not go to attribution.
    EXPECT_EQ(attribution.names("sendEvent"), Names{"Gems_Use"});
}

TEST_F(AnalyticsTest, GeneratorTapsTrickleOutEnergyFirst) {
    startQuietly();
    events.Output_Item(1001, "New");
    events.Consume_Energy(103);
    events.Consume_Energy(104);

    // About one event leaves per second. Energy events go before the output event although that
    // was logged first, and among themselves they keep their order: 103, then 104, then the item.
    ASSERT_TRUE(game.waitUntil([&] { return timesSent("Consume_Energy") > 0; }, 1.1));
    EXPECT_EQ(last("Consume_Energy")["ItemId"], 103);
    game.wait(1.1);
    EXPECT_EQ(last("Consume_Energy")["ItemId"], 104);
    EXPECT_EQ(timesSent("Output_Item"), 0);
    game.wait(1.1);
    EXPECT_EQ(timesSent("Output_Item"), 1);
}

TEST_F(AnalyticsTest, BoardEventsGoOutWithoutABoard) {
    game.startBare();
    // The result is not used. The call opens the save, which a bare start leaves unready.
    DB::User();
    events.Consume_Energy(103);
    // No frame runs in this test, so the queue is moved on by hand; otherwise Consume_Energy would
    // still be waiting when it is checked.
    LogEvent::tickUpdate();
    events.Item_Use("MergeAll", 1, 1);
    events.OrderSpecial_Show(1, "Free", 0, false);

    EXPECT_EQ(last("Consume_Energy")["Type"], "Energy");
    EXPECT_EQ(last("Item_Use")["ItemType"], "MergeAll");
    EXPECT_EQ(last("OrderSpecial_Show")["Type"], "Normal");
}

TEST_F(AnalyticsTest, AdImpressionsFeedCountersAndMilestones) {
    startQuietly();
    game.vendors.ads.script = LocalAds::Script::Watch;
    for (int ad = 0; ad < 4; ++ad) {
        Ads::rewardShow(ADPlacementReward::AdEnergy, {});
        game.wait(2);
    }
    EXPECT_EQ(DB::Track().AdsNumReward.Get(), 4);
    EXPECT_EQ(last("Ads_Suc")["AdsType"], "AdEnergy");
    // The milestone leaves when the count reaches 3 and is not repeated by the fourth ad.
    EXPECT_EQ(attribution.values("sendEvent", "af_AdRewardAD_3").size(), 1u);
    EXPECT_EQ(crashes.values("logEvent", "ad_reward3").size(), 1u);

    AdImpression paid;
    paid.revenue = 0.004;
    // The revenue adds up to 0.004, 0.008, 0.012 and 0.016. The event leaves on the third
    // impression, once the sum has passed 0.01, and the fourth adds no second one.
    for (const size_t expected : {0, 0, 1, 1}) {
        game.vendors.ads.listener.onImpression(&paid);
        EXPECT_EQ(crashes.values("logEvent", "ads_revenue_001").size(), expected);
    }
}

TEST_F(AnalyticsTest, SavedCountersOutliveTheRun) {
    startQuietly();
    events.Scratch_Open(ScratchType::CollectLottery);
    events.Scratch_Open(ScratchType::Bingo);
    events.Shoping_Commodity_Reward("gems1", "t1", cfbt_reward{});
    EXPECT_EQ(last("Shoping_Commodity_Reward")["RepeatTime"], 0);

    game.restart(3 * Day);
    events.Scratch_Open(ScratchType::CollectLottery);
    events.Shoping_Commodity_Reward("gems1", "t2", cfbt_reward{});
    // Scratch types are counted apart: two openings of CollectLottery, one on either side of the
    // restart, give 2, and the Bingo one is not added.
    EXPECT_EQ(last("Scratch_Open")["OpenNum"], 2);
    // RepeatTime is the gap in days since the same goods were last bought, not a number of
    // purchases, so three days give 3.
    EXPECT_EQ(last("Shoping_Commodity_Reward")["RepeatTime"], 3);
}

TEST_F(AnalyticsTest, CrashCopiesLeaveEveryTwentyFrames) {
    game.startBare();
    Node::create("Bridge")->add<CrashReportBridge>();
    CrashReportBridge::LogEvent("first", {}, true);
    CrashReportBridge::LogEvent("second", {}, true);
    // With false the event is not queued. The bridge has not run a frame yet, so this one is lost,
    // as the exact lists below show.
    CrashReportBridge::LogEvent("too early", {}, false);

    // Waiting for the first copy fixes the starting point of the count: 19 more frames bring
    // nothing, the 20th brings the second copy.
    ASSERT_TRUE(game.waitUntil([&] { return !crashes.lines().empty(); }));
    game.frames(19);
    EXPECT_EQ(crashes.names("logEvent"), Names{"first"});
    game.frames();
    EXPECT_EQ(crashes.names("logEvent"), (Names{"first", "second"}));
}

TEST_F(AnalyticsTest, CrashCopiesThatPileUpLoseTheOldest) {
    constexpr int mostWaiting = 1000, extra = 5;
    game.startBare();
    Node::create("Bridge")->add<CrashReportBridge>();
    // No frame runs during the loop, so nothing leaves the queue. Of 1005 copies the 1000 newest
    // stay, copies 0 to 4 are dropped, and copy 5 is the first to go out.
    for (int copy = 0; copy < mostWaiting + extra; ++copy)
        CrashReportBridge::LogEvent(fmt::format("copy {}", copy), {}, true);

    ASSERT_TRUE(game.waitUntil([&] { return !crashes.names("logEvent").empty(); }));
    EXPECT_EQ(crashes.names("logEvent"), Names{fmt::format("copy {}", extra)});
}

TEST_F(AnalyticsTest, ConversionDataWaitsForTheSave) {
    game.vendors.attribution.conversionData =
        R"({"campaign":"Spring_Promo","media_source":"organic","is_first_launch":true})";
    game.startBare();
    Node::create("Bridge")->add<AttributionBridge>();
    game.frames(3);
    EXPECT_EQ(userProperty("AFWorth"), "spring_promo");
    EXPECT_EQ(userProperty("Source"), "organic");
    ASSERT_FALSE(DB::isReady());

    // Opening the save is what lets the waiting data be stored. The frame after it gives the
    // bridge its chance to write the fields.
    const DataCenter::Track& track = DB::Track();
    game.frames();
    // Empty text, an array, cut-off JSON and values of the wrong type must leave the stored
    // campaign and source as they are.
    for (const char* useless : {"", "[1]", "{", R"({"campaign":null,"media_source":7})"}) {
        game.vendors.attribution.listener.onConversionDataSuccess(useless);
    }
    EXPECT_EQ(track.Campaign.Get(), "spring_promo");
    EXPECT_EQ(track.MediaSource.Get(), "organic");
    EXPECT_FALSE(track.IsOrganicUser.Get());
}

}  // namespace
