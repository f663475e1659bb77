/*
 * Plays the game against a scripted ad service and checks when videos pay, when banners and
 * interstitials show, and how the VIP tier sets the day's allowance. The fixture replaces the
 * tables first; each test then calls start(), picks a LocalAds script and triggers a show by
 * offerVideo() or merge(). Results are read from outcomes, which gathers the callbacks in order,
 * from the service's journal and from videosLeft(). Pauses and restarts stand for time passing, in
 * seconds.
 */
#include "config/rows/StoreRows.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/modules/offers/Gift.h"
#include "data/player/Vip.h"
#include "economy/EconomyFixture.h"
#include "economy/ads/Ads.h"
#include "economy/ads/RewardAdsCounter.h"
#include "economy/energy/screens/StoreEnergy.h"
#include "economy/vip/VipManager.h"
#include "framework/language/GWord.h"
#include "platform/render/Window.h"
#include "shell/GameManager.h"

namespace {

constexpr double day = 86'400;

class AdsTest : public EconomyTest {
protected:
    AdsTest() {
        TestTables::setConstants(R"({"bannerStartLevel": 3, "interHas": true, "interstitialStartLevel": 3,
                                     "interPlayInMerge": true, "rewardReduceInterCd": 600, "vipAndroidStartPoint": 0})");
        // The tests reckon with these rows. Tier 0 loses 1 point a day, allows 3 videos, or 8
        // after a long time without an upgrade, and spaces interstitials by 60 seconds. Tier 1
        // begins at 10 points and loses 4 a day.
        TestTables::replace("cfg_vipLevel", R"([
            {"level": 0, "minPoint": 0, "pointDailyReduce": 1, "interstitialAdCD": 60, "adDownGradeDayCount": 7,
             "totalAdCount": 9, "rewardAdCount": "0:3", "downTotalAdCount": 20, "downRewardAdCount": "0:8"},
            {"level": 1, "minPoint": 10, "pointDailyReduce": 4, "interstitialAdCD": -1, "adDownGradeDayCount": 7}])");
    }

    // Adds to outcomes without clearing it, so several offers in a row read as one list. The
    // frames give the callbacks time to run.
    void offerVideo(ADPlacementReward placement = ADPlacementReward::AdEnergy) {
        Ads::rewardShow(
            placement, [this] { outcomes += "paid "; }, [this] { outcomes += "unpaid "; });
        game.frames(5);
    }

    // Two equal products side by side, one dropped on the other: the move after which the game may
    // show an interstitial.
    void merge() {
        player.placeProduct(wheat, 4, 2);
        player.placeProduct(wheat, 4, 3);
        player.drag(player.tile(4, 2), player.tile(4, 3));
    }

    static int videosLeft() { return RewardAdsCounter::Instance().GetResidueAdCount(ADPlacementReward::AdEnergy); }
    int interstitialsShown() { return static_cast<int>(ads.journal.names("showInterstitial").size()); }

    LocalAds& ads = game.vendors.ads;
    std::string outcomes;
};

TEST_F(AdsTest, OnlyAVideoWatchedToItsEndPaysAndCounts) {
    start();
    using enum LocalAds::Script;
    // These offers use another placement than videosLeft() asks about, so the last check also
    // shows that both draw on one allowance: 3 less the single watched video is 2.
    for (const LocalAds::Script script : {CloseEarly, Fail, Watch}) {
        ads.script = script;
        offerVideo(ADPlacementReward::GetLimitedEnergy);
        // However the video ended, the board must not stay paused.
        EXPECT_FALSE(GBattle::ActiveBattle()->isPause());
    }
    ads.hasAds = false;
    offerVideo();
    EXPECT_EQ(outcomes, "unpaid unpaid paid unpaid ");
    EXPECT_TRUE(player.reads(GWord::Ads_not_ready()));
    EXPECT_EQ(videosLeft(), 2);
}

TEST_F(AdsTest, ReportsInAnyOrderPayOnceForEachShow) {
    start();
    // The service reports nothing by itself, so the test can call the listener in whatever order
    // it likes.
    ads.script = LocalAds::Script::Silence;
    // Returns what this one report caused and empties outcomes for the next.
    const auto report = [&](const Callback<>& what) {
        what();
        game.frames(3);
        return std::exchange(outcomes, "");
    };
    offerVideo();
    EXPECT_EQ(report(ads.listener.onVideoClosed), "unpaid ");

    offerVideo();
    EXPECT_EQ(report(ads.listener.onVideoRewarded), "") << "the video is still playing";
    EXPECT_EQ(report(ads.listener.onVideoClosed), "paid ");
    // The show is settled, so repeated reports must not pay again.
    EXPECT_EQ(report(ads.listener.onVideoRewarded) + report(ads.listener.onVideoClosed), "");

    offerVideo();
    EXPECT_EQ(report(ads.listener.onVideoClosed), "unpaid ");
    // A reward may come after the close. The player was told "unpaid" by then, but is still paid
    // for that show.
    EXPECT_EQ(report(ads.listener.onVideoRewarded), "paid ");
}

TEST_F(AdsTest, TheHouseAdHoldsTheScreenAndPaysOnlyAtItsEnd) {
    start();
    ads.script = LocalAds::Script::Show;
    // Lies under the ad, so a back press that slipped through would close it.
    GUIManager::addPop<StoreEnergy>();
    offerVideo();
    player.back();
    EXPECT_TRUE(GUIManager::findPop<StoreEnergy>());
    player.tap("HouseAd/closeBtn");

    offerVideo();
    // The button comes only when the ad has run its time; leaving by the close button before that
    // gave the "unpaid".
    player.tap(player.waitFor("HouseAd/continueBtn", 6));
    EXPECT_EQ(outcomes, "unpaid paid ");
}

// A service that has a video loads it before it is asked for it: the house ad's rays and awning wait on the graphics
// card while the game plays, so that the frame that shows the ad neither decodes them nor sends them.
TEST_F(AdsTest, TheHouseAdsLargePicturesWaitOnTheCard) {
    // What that frame sends besides, of its texts' glyphs and its small pictures, some 1 MB, where the large
    // pictures came to 3 MB more.
    constexpr int64_t besidesThem = 1'500'000;
    start();
    ads.script = LocalAds::Script::Show;
    Window& window = player.window();
    // Gives the game spare time to send the pictures ahead.
    restWithTimeAhead(60);
    // Empties the counter, so only what the ad's own frame sends is measured.
    window.takeBytesUploaded();
    Ads::rewardShow(ADPlacementReward::AdEnergy, {});
    drawFramesWithTimeAhead(1);
    // Without the ad on screen the small upload would prove nothing.
    ASSERT_TRUE(player.find("HouseAd"));
    EXPECT_LT(window.takeBytesUploaded(), besidesThem);
}

TEST_F(AdsTest, TheBannerShowsOnlyOnTheBareBoard) {
    start();
    EXPECT_TRUE(ads.isBannerShown());
    // The shorter stay ends while the next banner, freshly loaded, is being kept hidden.
    for (const double stay : {1.2, 4.0}) {
        GUIManager::addPop<StoreEnergy>();
        game.wait(stay);
        EXPECT_FALSE(ads.isBannerShown());
        player.back();
        game.wait(2);
        EXPECT_TRUE(ads.isBannerShown());
    }
}

TEST_F(AdsTest, InterstitialsKeepTheirDistance) {
    start();
    ads.script = LocalAds::Script::Show;
    merge();
    // The distance also counts from the start of the game, so the first merge shows none.
    EXPECT_EQ(interstitialsShown(), 0);

    game.pause(60);
    // After 60 seconds one is due; the board stays paused until it is closed.
    merge();
    EXPECT_TRUE(GBattle::ActiveBattle()->isPause());
    player.tap("HouseAd/closeBtn");
    EXPECT_FALSE(GBattle::ActiveBattle()->isPause());
    game.pause(10);
    merge();
    // Still the one from before: only 10 of the 60 seconds have passed.
    EXPECT_EQ(interstitialsShown(), 1);

    ads.script = LocalAds::Script::Watch;
    offerVideo();
    // Ten times the usual distance, but rewardReduceInterCd adds 600 seconds for the watched
    // video.
    game.pause(600);
    merge();
    EXPECT_EQ(interstitialsShown(), 1) << "a watched video buys more time";
}

TEST_F(AdsTest, AnInterstitialThatFailsIsReplacedBeforeTheNextShow) {
    start();
    ads.script = LocalAds::Script::Fail;
    // The start has loaded one already, so the counts begin at 2: each failed show must fetch a
    // new one, or the next show would have nothing to play.
    for (int loads = 2; loads <= 3; ++loads) {
        // Just past the 60 seconds that tier 0 asks for between two shows.
        game.pause(61);
        Ads::interstitialShow(ADPlacementInterstitial::AdMergeItem);
        game.frames(5);
        EXPECT_EQ(std::ssize(ads.journal.names("loadInterstitial")), loads);
        EXPECT_FALSE(GBattle::ActiveBattle()->isPause());
    }
}

TEST_F(AdsTest, TheTierDecaysAtEachDaysOwnRateAndSetsTheAllowance) {
    start();
    // Brings 15 points, as the check after the restart shows, enough for tier 1.
    VipManager::Instance().OnProductPurchased({.usd = 14.01f});
    EXPECT_EQ(VipManager::Instance().CurrentLevel().level, 1);
    restart(day);
    EXPECT_EQ(DB::Vip().Point.Get(), 15) << "the day after a purchase is free";

    restart(3 * day);
    // Each day is charged at the tier held that day: 15 - 4 = 11 is still tier 1, 11 - 4 = 7 is
    // tier 0, so the third day costs 1 and leaves 6.
    EXPECT_EQ(DB::Vip().Point.Get(), 15 - 4 - 4 - 1);
    EXPECT_EQ(videosLeft(), 3);
    // The 6 points run out and stop at 0. More than adDownGradeDayCount days have gone by, so the
    // larger allowance of 8 applies.
    restart(40 * day);
    EXPECT_EQ(DB::Vip().Point.Get(), 0);
    EXPECT_EQ(videosLeft(), 8);

    DB::Gift().GiftGear = 3;
    restart();
    EXPECT_EQ(DB::Vip().Point.Get(), 14) << "an old save's gear is converted";
    EXPECT_EQ(DB::Gift().GiftGear.Get(), 0);
}

TEST_F(AdsTest, ADeletedAccountStartsWithTodaysAllowance) {
    start();
    offerVideo();
    // One video is used up first, so that a count carried over from the deleted account would be
    // noticed.
    ASSERT_EQ(videosLeft(), 2);
    DataCenterLoginMgr::I().SignOut(true);
    game.wait(1);
    // The fallback of -1 makes the check fail if the tier has no allowance at all.
    EXPECT_EQ(videosLeft(), VipManager::Instance().GetRewardAdDict().valueOr(0, -1));
    EXPECT_TRUE(Ads::IsCanShowRewardAd(ADPlacementReward::AdEnergy));
}

}  // namespace
