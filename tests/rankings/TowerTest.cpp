#include "assets/textures/TextureLoader.h"
#include "board/live/GBattle.h"
#include "board/live/LayerBattle.h"
#include "config/RewardData.h"
#include "config/cf_const.h"
#include "config/rows/RankingRows.h"
#include "config/rows/TutorialRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/User.h"
#include "enums/MyItemType.h"
#include "platform/core/DateTime.h"
#include "platform/core/Lists.h"
#include "platform/render/Painter.h"
#include "platform/render/Window.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Image.h"
#include "rankings/tower/TowerManager.h"
#include "rankings/tower/TowerUtils.h"
#include "rankings/tower/screens/RankTowerPanel.h"
#include "rankings/tower/screens/TowerBattlePanel.h"
#include "rankings/tower/screens/TowerBattlePops.h"
#include "rankings/tower/screens/TowerPanel.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

#include <thread>

namespace {

constexpr int seasonedLevel = 30;

// A Wednesday of a tower week, the player high enough and the introduction read.
class TowerTest : public PlayTest {
protected:
    TowerTest() { game.clock.setUtcSeconds(DateTime(2026, 1, 7, 12, 0, 0).stamp()); }

    void start() {
        player.startSeasoned(seasonedLevel);
        DB::User().FinishTeacherBig.AddOnce(1);
        game.wait(1);
        GUIManager::removeMoreAutoPopLayer(0);
        ASSERT_EQ(tower().GetActivityState(), ActivityState::During);
    }

    static TowerManager& tower() { return TowerManager::ins(); }
    static std::shared_ptr<TowerData> data() { return TowerManager::activityData(); }
    static Ref<TowerBattlePanel> level() { return TowerBattlePanel::ins(); }

    // Serves the level's orders as the order cards would.
    void serveLevel() {
        const int needed = tower().getLevelCfg()->orderNeedFinishCount;
        for (int i = data()->_finishOrder; i < needed; ++i) tower().orderFinish();
    }
    // Frames as the game's loop draws them, with what it does between them.
    void drawFrames(int frames) {
        Window& window = player.window();
        for (int frame = 0; frame < frames; ++frame) {
            const auto due = Ahead::Clock::now() + std::chrono::milliseconds(16);
            Ahead::work(due);
            std::this_thread::sleep_until(due);
            game.frames();
            window.draw();
        }
    }
    // Expects each picture of those names that the screen shows to be on the atlas's pages as large as its node holds
    // it, with nothing done since its frame that would put them there. Returns how many of the names showed.
    size_t picturesOnThePages(std::string_view screen, const std::vector<std::string>& names) {
        const Ref<Node> shown = player.find(screen);
        if (!shown) {
            ADD_FAILURE() << screen << " does not show";
            return 0;
        }
        std::vector<std::string> found;
        for (const Ref<Image>& image : shown->getAllInChildren<Image>()) {
            if (!image->sprite() || !image->sprite()->texture) continue;
            const std::string& name = image->sprite()->name;
            if (!lists::contains(names, name)) continue;
            const Vec2 box = image->node()->size(), native = image->sprite()->nativeSize();
            const Vec2 drawn = native * std::min(box.x / native.x, box.y / native.y);
            EXPECT_TRUE(Painter::active()->isOnThePages(*image->sprite(), drawn)) << name;
            if (!lists::contains(found, name)) found.push_back(name);
        }
        return found.size();
    }
    void openRun() {
        GUIManager::addPop<TowerPanel>();
        game.wait(0.5);
        player.tap("battleBtn");
        game.wait(0.5);
        ASSERT_TRUE(level());
    }
};

// The entry screen has the level's backdrop readied for the graphics card once it has shown whole, and not before, so
// that its own pictures come first; and the level draws the very pictures decoded meanwhile: were they not held, the
// level would read and decode them again at the tap.
TEST_F(TowerTest, TheLevelsPicturesAreReadiedOnceTheEntryScreenHasShown) {
    start();
    const cf_towerLevel* row = tower().getLevelCfg();
    ASSERT_TRUE(row);
    const SpritePtr backdrop = TextureLoader::ins().decodeAhead(row->bgRes + ".png");
    ASSERT_TRUE(backdrop);
    const Vec2 native = backdrop->nativeSize(), canvas = Viewport::canvasSize();
    const Vec2 covering = native * std::max(canvas.x / native.x, canvas.y / native.y);
    const auto workBetweenFrames = [](int times) {
        for (int time = 0; time < times; ++time) {
            const auto due = Ahead::Clock::now() + std::chrono::milliseconds(16);
            Ahead::work(due);
            std::this_thread::sleep_until(due);
        }
    };
    drawFrames(1);
    GUIManager::addPop<TowerPanel>();
    drawFrames(1);
    ASSERT_TRUE(player.find("TowerPanel"));
    ASSERT_FALSE(Painter::active()->isComplete()) << "the screen's first frame leaves its faint pictures for later";
    workBetweenFrames(20);
    EXPECT_FALSE(Painter::active()->isOnThePages(*backdrop, covering)) << "readied before the screen showed whole";
    drawFrames(30);
    workBetweenFrames(20);
    EXPECT_TRUE(Painter::active()->isOnThePages(*backdrop, covering));

    std::vector<std::weak_ptr<const Sprite>> ahead;
    for (const SpritePtr& picture : TowerBattlePanel::decodeLevelAhead().pictures) ahead.emplace_back(picture);
    ASSERT_EQ(ahead.size(), 2u) << "the backdrop and the map";
    player.tap("battleBtn");
    game.wait(0.5);
    ASSERT_TRUE(level());
    std::vector<TexturePtr> shown;
    for (const Ref<Image>& image : level()->node()->getAllInChildren<Image>())
        if (image->sprite()) shown.push_back(image->sprite()->texture);
    for (const auto& picture : ahead) {
        ASSERT_FALSE(picture.expired());
        EXPECT_TRUE(lists::contains(shown, picture.lock()->texture));
    }
}

// While a week runs, the home screen's entry holds the entry screen's pictures ready on the atlas's pages, its rooms'
// rows' too, so that the screen's first frame finds them and begins its rising picture at once instead of a frame
// later.
TEST_F(TowerTest, TheHomeEntryHoldsTheEntryScreensPicturesReady) {
    start();
    drawFrames(1);
    goHome();
    drawFrames(40);
    GUIManager::addPop<TowerPanel>();
    // Its first frame, with nothing done after it that would put what it asked for on the pages.
    game.frames();
    player.window().draw();
    const std::vector<std::string> wanted{"TowerRooms/pennant", "🏗️", "🏆", "ItemsIcon/TowerCoin"};
    EXPECT_EQ(picturesOnThePages("TowerPanel", wanted), wanted.size())
        << "the rooms' pennant and site, the ranking's cup and the tower's coin";
}

// While the entry screen shows, it holds the ranking's pictures ready on the atlas's pages, those that the ranking
// takes from the tables too (its cups and the week's chests), so that the ranking's first frame finds them.
TEST_F(TowerTest, TheEntryScreenHoldsTheRankingsPicturesReady) {
    start();
    data()->score = 7;
    data()->stepRewardGot = {3};
    drawFrames(1);
    goHome();
    drawFrames(40);
    GUIManager::addPop<TowerPanel>();
    drawFrames(40);
    GUIManager::addPop<RankTowerPanel>();
    game.frames();
    player.window().draw();
    const std::vector<std::string> wanted{
        "Textures/RankGoldBlack/1", "Textures/RankGoldBlack/2", "Textures/RankGoldBlack/3", "🗼",
        "Textures/TowerChest/1",    "Textures/TowerChest/2",    "Textures/TowerChest/3",    "Skin/check"};
    EXPECT_EQ(picturesOnThePages("RankTowerPanel", wanted), wanted.size())
        << "the cups of the first three places, the tower's sign, the week's chests and the claimed one's mark";
}

// While the entry screen shows, the level screen's pictures wait on the atlas's pages beside the level's backdrop: its
// own, such as its back button's, its clock's and its sparkle's, so that the level's first frame neither waits for them
// nor sends them.
TEST_F(TowerTest, TheEntryScreenHoldsTheLevelScreensPicturesReady) {
    start();
    drawFrames(1);
    goHome();
    drawFrames(40);
    GUIManager::addPop<TowerPanel>();
    drawFrames(60);
    player.tap("battleBtn");
    ASSERT_TRUE(level());
    // Before its first frame is drawn.
    const std::vector<std::string> wanted{"Skin/back", "⏰", "✨"};
    EXPECT_EQ(picturesOnThePages("TowerBattlePanel", wanted), wanted.size())
        << "the back button, the clock, its sparkle";
}

// The entry screen's panel stacks its layers: its frame under its middle, the middle under the well of rooms, the well
// under their walls and trays. Its rising picture, drawn between the frames as far as the time goes and in the frames
// after, is drawn only where each layer shows, some 1.5 million pixels, where drawing every layer whole between the
// frames filled 2.2 million and took a frame more.
TEST_F(TowerTest, TheEntryScreensPictureDrawsOnlyTheLayersThatShow) {
    player.resize(720, 1280);
    start();
    drawFrames(1);
    goHome();
    restWithTimeAhead(40);
    Window& window = player.window();
    const int64_t before = window.newPicturePixels();
    GUIManager::addPop<TowerPanel>();
    int frames = 0;
    do {
        drawFramesWithTimeAhead(1);
        ++frames;
    } while (!window.lastListWhole() && frames < 8);
    ASSERT_TRUE(window.lastListWhole());
    EXPECT_LT(window.newPicturePixels() - before, 1'700'000);
}

TEST_F(TowerTest, AFreshWeekStartsOnTheFirstFloorAndClearingItScoresTwo) {
    start();
    EXPECT_EQ(data()->_levelNow, 1);
    EXPECT_EQ(data()->score, 0);
    EXPECT_EQ(data()->finishAllMinSeconds, std::numeric_limits<int>::max());
    EXPECT_EQ(DB::Tower().DayPlayCount, tower().cfg()->dayPlayCount);
    EXPECT_FALSE(DB::Tower().AiData.Count() == 0);

    EXPECT_FALSE(tower().LevelFinish(30));
    EXPECT_EQ(data()->_levelNow, 2);
    EXPECT_EQ(data()->score, 2);
    EXPECT_TRUE(data()->hasNewLevelRecord);
    EXPECT_EQ(data()->_onceFinishLevels, std::vector<int>{1});
}

// Past the top the climb replays the highest rows, never the one just played, and the score goes on rising.
TEST_F(TowerTest, TheClimbHasNoTopAndNeverReplaysTheRowJustPlayed) {
    start();
    const int top = TowerUtils::MaxLevel();
    data()->_levelNow = top;
    for (int climb = 1; climb <= 20; ++climb) {
        const int before = data()->_levelNowCfg;
        tower().LevelFinish(10);
        EXPECT_EQ(data()->_levelNow, top + climb);
        EXPECT_EQ(data()->score, top + climb);
        EXPECT_GE(data()->_levelNowCfg, top - 10);
        EXPECT_LE(data()->_levelNowCfg, top);
        if (climb > 1) {
            EXPECT_NE(data()->_levelNowCfg, before);
        }
        EXPECT_EQ(tower().getLevelCfg()->id, data()->_levelNowCfg);
    }
}

// A level's reward may hold main-board dishes: they are paid like the rest, and every cleared level once.
TEST_F(TowerTest, ClearedLevelsArePaidOnceWithTheirDishesThroughTheOwedRewards) {
    TestTables::patch("cfbt_reward", R"({"7401": {"items": "1,100", "products": "1001,2"}})");
    start();
    data()->_onceFinishLevels = {1, 1};
    const std::vector<RewardData> rewards = tower().getLevelEndRewards();
    EXPECT_TRUE(std::ranges::any_of(rewards, [](const RewardData& reward) {
        return reward.type == RewardType::Product && reward.id == 1001 && reward.count == 4;
    }));

    data()->_onceFinishLevels = {1};
    const int goldBefore = gold();
    int paid = 0;
    EXPECT_TRUE(tower().payLevelRewards(true, {[&] { ++paid; }}));
    EXPECT_FALSE(tower().payLevelRewards(true, {[&] { ++paid; }}));
    game.wait(0.5);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(gold(), goldBefore + 100);
    EXPECT_TRUE(data()->_onceFinishLevels.empty());
}

// A run left by a kill, and never paid, pays at the start of the next, with nothing flying to tell the counters;
// buffs start from nothing.
TEST_F(TowerTest, ANewRunPaysWhatTheLastLeftAndClearsTheBuffs) {
    start();
    data()->_onceFinishLevels = {1, 2};
    data()->_levelNow = 3;
    DB::User()._SetItem(MyItemType::BuffMergeDoubleProduct, 15);
    const int goldBefore = gold();
    tower().StartChallenge();
    game.wait(1.5);
    EXPECT_GT(gold(), goldBefore);
    EXPECT_EQ(player.textOf("TopBar/Gold/count"), std::to_string(gold()));
    EXPECT_TRUE(data()->_onceFinishLevels.empty());
    EXPECT_EQ(owned(MyItemType::BuffMergeDoubleProduct), 0);
    EXPECT_EQ(data()->_levelNow, 3);
}

// After a restart in the middle of a week, the week's own row holds, not the table's first.
TEST_F(TowerTest, ARestartKeepsTheRunningWeeksRow) {
    TestTables::patch("cf_tower", R"({"1": {"unlockCondition": "1,999"}, "2": {"openTime": "2026.1.1-2026.12.31",
        "dayPlayByGems": "7"}})");
    start();
    EXPECT_EQ(data()->period, 2);
    game.restart();
    player.waitFor("LayerBattle");
    EXPECT_EQ(tower().cfg()->id, 2);
    DB::Tower().DayPlayCount = 0;
    EXPECT_EQ(tower().getPlayCostByGem(), 7);
}

TEST_F(TowerTest, AnOrderPaidInCoinsPaysAtLeastOne) {
    TestTables::patch("cf_towerLevel", R"({"1": {"towerCoinRewardPercent": 101, "gold2TowerCoin": 100000}})");
    start();
    openRun();
    int shown = 0;
    // Those in the strip have their rewards; those waiting get them as they come.
    for (const auto& order : DB::Order().getOrdersByType(level()->board()->battleType(), OrderType::Order)) {
        if (!order->rewardDatas) continue;
        ++shown;
        const auto coin = std::ranges::find(*order->rewardDatas, MyItemType::TowerCoin, &RewardData::itemType);
        ASSERT_NE(coin, order->rewardDatas->end());
        EXPECT_EQ(coin->count, 1);
    }
    EXPECT_GT(shown, 0);
}

TEST_F(TowerTest, ARunClimbsLevelByLevelAndEndsWithOnePayment) {
    start();
    openRun();
    EXPECT_EQ(DB::Tower().DayPlayCount, 1);
    const Ref<GBattle> first = level()->board();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isTower());
    EXPECT_EQ(first->config().MapRow, 7);
    EXPECT_GT(level()->secondsLeft(), 0);

    serveLevel();
    game.wait(0.5);
    EXPECT_FALSE(player.sees("TowerBattleLevelFinish"));
    // The clock stands still from the full bar on.
    const int left = level()->secondsLeft();
    game.wait(0.5);
    EXPECT_TRUE(player.sees("TowerBattleLevelFinish"));
    EXPECT_EQ(level()->secondsLeft(), left);
    EXPECT_EQ(tower().getNeedOrder(), 0);
    game.wait(1.2);
    ASSERT_TRUE(player.sees("TowerBattleBuffChoose"));
    // The back key does not leave the choice.
    player.back();
    game.wait(0.5);
    ASSERT_TRUE(player.sees("TowerBattleBuffChoose"));
    player.tap("TowerBattleBuffChoose/Image/buffContent/button");
    game.wait(0.5);
    EXPECT_FALSE(player.sees("TowerBattleBuffChoose"));
    EXPECT_EQ(data()->buffChoosedIds.size(), 1u);
    EXPECT_EQ(data()->_levelNow, 2);
    EXPECT_NE(level()->board(), first);

    // Out of time on the second floor: the end of the run pays the first floor once, and the entry comes back.
    const int goldBefore = gold();
    game.wait(static_cast<double>(level()->secondsLeft()) + 1.5);
    ASSERT_TRUE(player.sees("TowerBattleEnd"));
    player.tap("closeBtn2");
    game.wait(1);
    EXPECT_GT(gold(), goldBefore);
    EXPECT_TRUE(data()->_onceFinishLevels.empty());
    EXPECT_TRUE(player.sees("TowerPanel"));
    EXPECT_FALSE(level());
    EXPECT_EQ(GBattle::ActiveBattle(), LayerBattle::battle());
    EXPECT_EQ(data()->score, 2);
}

TEST_F(TowerTest, AFirstLevelLostToTheClockOffersARetryPaidLikeAnyRun) {
    TestTables::patch("cf_tower", R"({"1": {"dayPlayByGems": "10"}})");
    start();
    openRun();
    DB::Tower().DayPlayCount = 0;
    game.wait(static_cast<double>(level()->secondsLeft()) + 1.5);
    ASSERT_TRUE(player.sees("TowerBattleFailed"));
    EXPECT_TRUE(player.sees("TowerBattleFailed/Image/Node/battleGemBtn"));
    const int gemsBefore = gems();
    player.tap("battleGemBtn");
    game.wait(1.5);
    EXPECT_EQ(gems(), gemsBefore - 10);
    EXPECT_EQ(DB::Tower().DayPlayCountByGems, 1);
    ASSERT_TRUE(level());
    EXPECT_FALSE(level()->levelIsOver());
    EXPECT_FALSE(player.sees("TowerBattleBuffChooseStart"));
}

// A level covers the screen from its first frame, so the screen whose button started it goes in that frame: sinking
// away unseen beneath the level, it would still be drawn there. So do the entry screen and the retry after a loss.
TEST_F(TowerTest, TheScreenThatStartsALevelGoesAtOnceUnderIt) {
    start();
    GUIManager::addPop<TowerPanel>();
    game.wait(0.5);
    player.tap("battleBtn");
    game.frames(2);
    ASSERT_TRUE(level());
    EXPECT_FALSE(player.sees("TowerPanel"));
    game.wait(static_cast<double>(level()->secondsLeft()) + 1.5);
    ASSERT_TRUE(player.sees("TowerBattleFailed"));
    player.tap("TowerBattleFailed/Image/Node/battleBtn");
    game.frames(2);
    ASSERT_TRUE(level());
    EXPECT_FALSE(player.sees("TowerBattleFailed"));
    EXPECT_FALSE(level()->levelIsOver());
}

// A quit on the first floor goes back at once; once a floor is cleared, it pays for that floor.
TEST_F(TowerTest, QuittingAfterAClearedFloorPaysItAndLeavesTheMainBoardAsItWas) {
    start();
    const int itemsBefore = static_cast<int>(DB::Products().getDatas(BattleType::battle).size());
    openRun();
    data()->_onceFinishLevels = {1};
    tower().save();
    player.back();
    game.wait(0.5);
    player.tap("okBtn");
    game.wait(0.5);
    ASSERT_TRUE(player.sees("TowerBattleEnd"));
    player.back();
    game.wait(1);
    EXPECT_TRUE(data()->_onceFinishLevels.empty());
    EXPECT_TRUE(player.sees("TowerPanel"));
    EXPECT_EQ(static_cast<int>(DB::Products().getDatas(BattleType::battle).size()), itemsBefore);
}

}  // namespace

namespace {

TEST_F(TowerTest, TheHomeScreenLeadsIntoTheTowerWhileAWeekRuns) {
    start();
    goHome();
    GUIManager::removeMoreAutoPopLayer(0);
    ASSERT_TRUE(player.sees("TowerStartButton/towerBtn"));
    player.tap("TowerStartButton/towerBtn");
    EXPECT_TRUE(player.waitFor("TowerPanel", 1));
}

// A week that ends while the game runs gives way to the next on coming home, and the home screen still leads into it.
TEST_F(TowerTest, TheHomeScreenLeadsIntoTheNextWeekWhenOneEndsWhileTheGameRuns) {
    start();
    goHome();
    dismissPops();
    ASSERT_TRUE(player.sees("TowerStartButton/towerBtn"));
    const int64_t firstWeek = data()->startTime;
    player.tap("playBtn");
    player.waitFor("LayerBattle");
    game.moveClock(7.0 * 24 * 3600);
    dismissPops();
    goHome();
    dismissPops();
    game.wait(0.5);
    EXPECT_GT(data()->startTime, firstWeek);
    EXPECT_TRUE(player.sees("TowerStartButton/towerBtn"));
}

// A floor cleared just before the game was killed is paid by the end-of-run dialog at the next visit, once, and the top
// bar tells it.
TEST_F(TowerTest, ARunCutShortByARestartEndsWithItsDialogAtTheNextVisit) {
    start();
    openRun();
    serveLevel();
    game.wait(1.5);
    ASSERT_EQ(data()->_onceFinishLevels, std::vector<int>{1});
    game.restart();
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    goHome();
    GUIManager::removeMoreAutoPopLayer(0);
    const int goldBefore = gold();
    player.tap("TowerStartButton/towerBtn");
    ASSERT_TRUE(player.waitFor("TowerBattleEnd", 1));
    player.tap("closeBtn2");
    game.wait(1.5);
    EXPECT_GT(gold(), goldBefore);
    EXPECT_EQ(player.textOf("TopBar/Gold/count"), std::to_string(gold()));
    EXPECT_TRUE(player.sees("TowerPanel"));

    const int goldPaid = gold();
    player.tap("TowerPanel/closeBtn");
    game.wait(0.5);
    player.tap("TowerStartButton/towerBtn");
    ASSERT_TRUE(player.waitFor("TowerPanel", 1));
    game.wait(0.5);
    EXPECT_FALSE(player.sees("TowerBattleEnd"));
    EXPECT_EQ(gold(), goldPaid);
}

// On the first visit the introduction shows alone, though the player could already pay a room's step: the room's
// guide would stand over it. Once it closes, the climb's guide comes first.
TEST_F(TowerTest, TheIntroductionShowsBeforeAnyGuideAndTheClimbsGuideFollowsIt) {
    constexpr int climbGuide = 262, roomGuide = 265;
    start();
    DB::User().FinishTeacherBig.Remove(1);
    DB::User().FinishTeacherIds.Remove(climbGuide);
    DB::User().FinishTeacherIds.Remove(roomGuide);
    player.setItem(MyItemType::TowerCoin, 1000);
    player.setItem(MyItemType::Gold, 10000);
    // The guides that are still to come are read at the start.
    game.restart();
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);

    GUIManager::addPop<TowerPanel>();
    // Long enough for the rooms' pictures to come and the guide's delay to pass.
    game.wait(3);
    ASSERT_TRUE(player.sees("TeacherBigPanel"));
    EXPECT_FALSE(TeacherPanel::ins());

    for (int tap = 0; tap < 10 && player.sees("TeacherBigPanel"); ++tap) {
        player.tap("TeacherBigPanel/skipBtn");
        game.wait(0.5);
    }
    const Ref<Node> overlay = player.waitFor("TeacherPanel", 2);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->get<TeacherPanel>()->guide().id, climbGuide);
}

}  // namespace

namespace {

// A level whose board the tables lack sells no try: the free tries stay, and no board opens.
TEST_F(TowerTest, ALevelWithoutItsBoardSellsNoTry) {
    TestTables::patch("cf_towerLevel", R"({"1": {"battleType": 250}})");
    start();
    GUIManager::addPop<TowerPanel>();
    game.wait(0.5);
    EXPECT_FALSE(player.sees("TowerPanel/Image/Node/battleBtn"));
    EXPECT_TRUE(player.sees("TowerPanel/Image/Node/battleNoObj"));
    EXPECT_EQ(DB::Tower().DayPlayCount, tower().cfg()->dayPlayCount);
    EXPECT_FALSE(level());
}

}  // namespace

namespace {

// A quit in the moment between a full bar and the level's end does not throw the cleared level away.
TEST_F(TowerTest, AFullBarWinsTheLevelWhateverComesBeforeItEnds) {
    start();
    openRun();
    serveLevel();
    game.wait(0.1);
    level()->levelEnd(false, true);
    game.wait(1);
    EXPECT_TRUE(level());
    EXPECT_EQ(data()->_levelNow, 2);
    EXPECT_EQ(data()->_onceFinishLevels, std::vector<int>{1});
    // The back key late in the floor's moment, and the moment's own end, open one choice.
    player.back();
    game.wait(1.5);
    const std::vector<Ref<BasePop>> pops = GUIManager::popLayers();
    EXPECT_EQ(std::ranges::count_if(
                  pops, [](const Ref<BasePop>& pop) { return static_cast<bool>(pop.as<TowerBattleBuffChoose>()); }),
              1);
}

// A run that starts above the first floor offers a buff for gems, taken once.
TEST_F(TowerTest, TheStartOfferSellsOneBuffOnce) {
    start();
    data()->_levelNow = 3;
    tower().save();
    openRun();
    ASSERT_TRUE(player.waitFor("TowerBattleBuffChooseStart", 1));
    player.tap("TowerBattleBuffChooseStart/Image/buffContent/button");
    const int gemsBefore = gems();
    player.tap("TowerBattleBuffChooseStart/Image/Node/gemRefreshBtn");
    // Closing, it takes no second purchase.
    EXPECT_THROW(player.tap("TowerBattleBuffChooseStart/Image/Node/gemRefreshBtn"), std::exception);
    game.wait(1.5);
    EXPECT_EQ(gems(), gemsBefore - cf_const::values().towerStartBuffCost);
    EXPECT_EQ(data()->buffChoosedIds.size(), 1u);
    int buffs = 0;
    for (const MyItemType kind : {MyItemType::BuffCreatorCdLess, MyItemType::BuffMergeDoubleProduct,
                                  MyItemType::BuffMergeProductHigher, MyItemType::BuffClickDoubleProduct}) {
        buffs += owned(kind) > 0 ? 1 : 0;
    }
    EXPECT_EQ(buffs, 1);
    EXPECT_FALSE(player.sees("TowerBattleBuffChooseStart"));
}

// The buffs are the tower's rule's to pay, with no dialog open: each taken once, the start offer's only once its gems
// are paid, and nothing while they fall short.
TEST_F(TowerTest, TheRuleTakesABuffOnceWithNoDialogOpen) {
    start();
    const std::vector<int> ids = TowerUtils::getLevelRandomBuffRewardIds(0, 3);
    ASSERT_FALSE(ids.empty());
    const auto buffs = [] {
        int total = 0;
        for (const MyItemType kind : {MyItemType::BuffCreatorCdLess, MyItemType::BuffMergeDoubleProduct,
                                      MyItemType::BuffMergeProductHigher, MyItemType::BuffClickDoubleProduct}) {
            total += owned(kind);
        }
        return total;
    };
    std::vector<std::string> heard;
    const auto note = [&](std::string what) { return Callback<>([&heard, what] { heard.push_back(what); }); };

    tower().takeBuff(ids.front(), note("taken"), note("owed"));
    game.wait(1);
    const int oneBuff = buffs();
    EXPECT_GT(oneBuff, 0);

    const int gemsBefore = gems();
    tower().buyStartBuff(ids.front(), note("bought"), note("refused"));
    game.wait(1);
    EXPECT_EQ(gems(), gemsBefore - cf_const::values().towerStartBuffCost);
    EXPECT_EQ(buffs(), 2 * oneBuff);

    player.setItem(MyItemType::Gems, cf_const::values().towerStartBuffCost - 1);
    tower().buyStartBuff(ids.front(), note("bought"), note("refused"));
    game.wait(1);
    EXPECT_EQ(buffs(), 2 * oneBuff);
    EXPECT_EQ(data()->buffChoosedIds, std::vector<int>(2, ids.front()));
    EXPECT_EQ(heard, (std::vector<std::string>{"taken", "bought", "refused"}));
}

}  // namespace

namespace {

// The question whether to leave does not outlive its floor: when the clock runs out behind it, it goes.
TEST_F(TowerTest, AQuitQuestionLeftOpenGoesWhenTheClockRunsOut) {
    start();
    openRun();
    player.back();
    game.wait(0.5);
    ASSERT_TRUE(player.sees("PopOk"));
    game.wait(static_cast<double>(level()->secondsLeft()) + 1.5);
    EXPECT_TRUE(player.sees("TowerBattleFailed"));
    EXPECT_FALSE(player.sees("PopOk"));
}

}  // namespace
