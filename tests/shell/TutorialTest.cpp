/*
 * Follows the tutorial guides from trigger to record. TeacherManager decides whether a guide may
 * start and remembers those finished, while TeacherPanel is the overlay that opens shortly after
 * and lifts the target above the rest. A guide can therefore be running with no overlay yet, or
 * lose its overlay without being finished, and many tests sit on those edges. The first two
 * fixtures replace the guide table with a few rows; the last keeps the shipped guides and fills a
 * board to set them off. TeacherBigPanel, the paged dialog, is tested on rows of its own.
 */
#include "board/grid/MapManager.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/rows/TutorialRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/utils/GUtils.h"
#include "shell/dialogs/PopOk.h"
#include "shell/tutorial/TeacherBigPanel.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

namespace {

// These stand for rows 261, 262 and 264 of the table below: a plain tap guide, one that joins the
// queue of automatic pops, and a message without the hand.
constexpr auto tapGuide = TeacherType::TowerOpen;
constexpr auto queuedGuide = TeacherType::TowerDesc;
constexpr auto messageGuide = TeacherType::TowerSkillDesc;

// A game whose only guides are those of the test, pointed at the level star.
class GuideTest : public PlayTest {
protected:
    // The table is replaced before the start, so none of the shipped guides can run and block the
    // one under test.
    void SetUp() override {
        TestTables::replace("cf_teacher", R"([
            {"id": 261, "type": 261, "maxTriggerLevel": 5, "msg": "Tap"},
            {"id": 262, "type": 262, "maxTriggerLevel": 5, "isAutoPop": 1, "msg": "Queued"},
            {"id": 264, "type": 264, "maxTriggerLevel": 5, "hideHand": 1, "msg": "Read"}])");
        game.start();
    }

    static TeacherManager& teacher() { return TeacherManager::ins(); }
    Ref<Node> target() const { return player.at("starBtn"); }
    void show(TeacherType guide) {
        // A failed ASSERT leaves this helper but not the test that called it. The wait after it
        // gives the overlay time to open.
        ASSERT_TRUE(teacher().checkSpecial(guide, target()));
        game.wait(0.3);
    }
};

// The store's guide, and the store that opens at level 3.
class StoreGuideTest : public PlayTest {
protected:
    void SetUp() override {
        TestTables::setConstants(R"({"storeOpenLevel": 3})");
        TestTables::replace("cf_teacher", R"([{"id": 104, "type": 104, "maxTriggerLevel": 999, "msg": "Tap"}])");
        game.start();
    }
};

TEST_F(StoreGuideTest, WhoFoundTheStoreAloneIsNotLedToItLater) {
    player.setLevel(3);
    game.wait(1);
    ASSERT_TRUE(TeacherPanel::ins());
    // Back dismisses the guide without recording it, so it could still come again at this point.
    player.back();
    game.wait(1);
    // Opening the store by another button is what records the guide, so the next level does not
    // bring it back.
    player.tap("goldAdd");
    player.tap("Store/closeBtn");
    game.wait(1);

    player.setLevel(4);
    game.wait(1);
    EXPECT_FALSE(TeacherPanel::ins());
    EXPECT_TRUE(TeacherManager::ins().IsFinishedGuide(TeacherType::Special_OpenStore));
}

TEST_F(GuideTest, OneGuideRunsAtATimeAndNoneAfterItsLevelOrItsEnd) {
    // The highest level is inclusive: with maxTriggerLevel 5, level 6 is refused and level 5 is
    // not.
    player.setLevel(6);
    EXPECT_FALSE(teacher().checkSpecial(tapGuide, target()));
    player.setLevel(5);
    EXPECT_FALSE(teacher().checkSpecial(tapGuide, nullptr));
    show(tapGuide);
    EXPECT_FALSE(teacher().checkSpecial(messageGuide, target()));
    EXPECT_TRUE(player.canTap(target()));
    // While the guide runs its target takes taps, and a button outside it does not.
    EXPECT_FALSE(player.canTap(player.at("backBtn")));

    EXPECT_TRUE(teacher().finishSpecial(tapGuide));
    // Finishing also takes back the sorting order that lifted the target.
    EXPECT_FALSE(target()->sortingOrder());
    EXPECT_FALSE(teacher().checkSpecial(tapGuide, target()));
    // A finished guide is refused until its record is reset.
    teacher().ResetSpecialGuide(tapGuide);
    EXPECT_TRUE(teacher().checkSpecial(tapGuide, target()));
}

TEST_F(GuideTest, AGuideFinishedBeforeItsOverlayNeverShowsIt) {
    // No time passes between these two calls, so the guide ends while its overlay is still to
    // come. The overlay must then not open over a game with no guide.
    teacher().checkSpecial(tapGuide, target());
    teacher().finishSpecial(tapGuide);
    game.wait(0.3);
    EXPECT_FALSE(TeacherPanel::ins());
}

TEST_F(GuideTest, AGuideThatAListenerStartsCanBeRecorded) {
    show(tapGuide);
    // The listener starts the next guide from within the closing of the last one. That closing
    // must not wipe the state of the guide just begun, or it could never be recorded.
    EEvent::ins().On(EEventName::OnTeacherFinishedClose,
                     Callback<int>([this](int) { teacher().checkSpecial(messageGuide, target()); }));
    teacher().finishSpecial(tapGuide);
    game.wait(0.3);

    // The lifted target of a message does not react: the tap ends the guide.
    player.tap(player.pointOf("starBtn"));
    EXPECT_TRUE(teacher().IsFinishedGuide(messageGuide));
    // No dialog opened, so the tap went to the guide and not to the star button under it.
    EXPECT_TRUE(GUIManager::popIsEmpty());
    EXPECT_TRUE(player.canTap(target()));
}

TEST_F(GuideTest, HoweverTheOverlayIsLostTheGuideIsDismissedAndCanStillBeRecorded) {
    // Three ways to lose the overlay: the back key, finishing an invalid guide, and a target
    // hidden for 0.15 seconds. The target is shown again afterwards, since the next round points
    // at it.
    const std::function<void()> losses[] = {[this] { player.back(); },
                                            [] { teacher().finishSpecial(TeacherType::Invalid); },
                                            [this] {
                                                const Ref<Node> hidden = target();
                                                hidden->setActive(false);
                                                game.wait(0.15);
                                                hidden->setActive(true);
                                            }};
    for (const auto& lose : losses) {
        // Each round needs the one before to have left the guide unrecorded and nothing running,
        // or checkSpecial() would refuse it here.
        show(tapGuide);
        lose();
        EXPECT_FALSE(teacher().isGuiding || TeacherPanel::ins() || teacher().IsFinishedGuide(tapGuide));
    }
    // The guide can be recorded even though none is running now.
    EXPECT_TRUE(teacher().finishSpecial(tapGuide));
}

TEST_F(GuideTest, AQueuedOverlaySurvivesATrimButNotTheClearingOfTheQueue) {
    // The open dialog keeps the queued guide waiting, so its overlay is still in the queue when
    // that is trimmed.
    GUIManager::addPop<PopOk>();
    show(queuedGuide);
    // Trimming to 0 would drop ordinary pops, but a guide's overlay has to stay, as its guide is
    // already running.
    GUIManager::removeMoreAutoPopLayer(0);
    EXPECT_TRUE(GUIManager::findAutoPop<TeacherPanel>());

    // Clearing the queue does take the overlay, so the guide must end with it; one left running
    // would block all later guides.
    GUIManager::RemoveAllAutoPop();
    game.frames();
    EXPECT_FALSE(teacher().isGuiding);
}

TEST_F(GuideTest, TheGuidesOfAnOlderSaveAreCarriedOverOnce) {
    DB::User().FinishTeachers.Add(261);
    // The second start shows that the move is not repeated: the list must still hold 261 once.
    for (int start = 0; start < 2; ++start) {
        game.restart();
        EXPECT_FALSE(teacher().checkSpecial(tapGuide, target()));
        EXPECT_EQ(DB::User().FinishTeacherIds.Get(), std::vector{261});
    }
}

TEST_F(GuideTest, ABigDialogPagesByTimeOrTapAndIsShownOnce) {
    // Group 1 has the rows 1, 3 and 4, with a row of group 2 between them that must be skipped.
    TestTables::replace("cf_teacherBig", R"([{"id": 1, "group": 1, "autoTime": 2, "msg": "one"},
        {"id": 2, "group": 2, "autoTime": 2, "msg": "other"}, {"id": 3, "group": 1, "autoTime": 2, "msg": "two"},
        {"id": 4, "group": 1, "autoTime": 2, "msg": "three"}])");
    int ends = 0;
    TeacherBigPanel::show(1, [&] { ++ends; });
    game.wait(1.6);
    player.tap("skipBtn");
    // The tap came 1.6 seconds into page one, and page two starts its own 2 seconds then. After
    // 1.5 it still shows, and 0.6 later, at 2.1, page three has come. A timer running on from page
    // one would have turned the page too early.
    game.wait(1.5);
    EXPECT_EQ(player.textOf("TeacherBigPanel/msgTxt"), "two");
    game.wait(0.6);
    EXPECT_EQ(player.textOf("TeacherBigPanel/msgTxt"), "three");
    player.tap("skipBtn");
    // Longer than the last page's 2 seconds, so a timer left over from it would call the end a
    // second time.
    game.wait(3);
    EXPECT_EQ(ends, 1);

    // Group 1 has been shown and group 7 has no rows. Both call back at once and open nothing, so
    // a caller that waits for the end still goes on.
    for (const int group : {1, 7}) TeacherBigPanel::show(group, [&] { ++ends; });
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(GUIManager::popIsEmpty());
}

// The shipped guides, on a board that the test fills.
class ProductGuideTest : public PlayTest {
protected:
    static constexpr int dough = 1003, bread = 1004, knife = 20001, timedChest = 10021;

    void SetUp() override {
        TestTables::replace("cfbt_map", R"([{"id": 1, "map": 0, "row": 4, "col0": "1024,2"}])");
        game.start();
    }

    std::vector<Ref<Node>> guideTargets() {
        // Waits for the overlay first. For a drag the first target is the item to pick up and the
        // last is where to drop it.
        return player.waitFor("TeacherPanel")->get<TeacherPanel>()->guideTargets();
    }
    static bool isOrdered(const std::vector<int>& products) {
        // The whole list must match, order and repeats included: {1003, 1003} is not met by an
        // order for a single 1003.
        return std::ranges::any_of(DB::Order().getOrdersAll(BattleType::battle),
                                   [&](const auto& order) { return order->products == products; });
    }
};

TEST_F(ProductGuideTest, TheKnifeWaitsForItsDishAndBringsAnOrderForTheHalves) {
    const Ref<Product> tool = player.placeProduct(knife, 1, 1);
    // Long enough for a guide to have started, so its absence means that the knife alone does not
    // set it off.
    game.wait(0.5);
    EXPECT_FALSE(TeacherManager::ins().isGuiding);

    const Ref<Product> dish = player.placeProduct(bread, 1, 3);
    EXPECT_EQ(guideTargets(), (std::vector{dish->node(), tool->node()}));
    EXPECT_TRUE(isOrdered({dough, dough}));
}

TEST_F(ProductGuideTest, TheWildcardBringsAnOrderForWhatItWillMake) {
    const Ref<Product> dish = player.placeProduct(bread, 1, 3);
    const Ref<Product> wildcard = player.placeProduct(GlobalData::PRODUCT_MAGICBALL, 1, 1);
    EXPECT_EQ(guideTargets(), (std::vector{dish->node(), wildcard->node()}));
    // The order is for the dish's next merge step, which is what the wildcard turns it into.
    EXPECT_TRUE(isOrdered({dish->mergeId()}));
}

TEST_F(ProductGuideTest, TheTapThatStartsAnOperateGuideDoesNotEndIt) {
    const Ref<Product> chest = player.placeProduct(timedChest, 1, 1);
    player.tap(chest->node());
    // The first tap both selects the chest and starts the guide. Had it ended the guide too, there
    // would be no overlay to find here; the second tap starts the unlocking and ends it.
    player.tap(guideTargets().front());
    EXPECT_TRUE(chest->isBoxUnlocking());
    EXPECT_FALSE(TeacherManager::ins().isGuiding);
}

// Each shipped tap and drag guide, given just the items its row names, starts on them and ends when done.
TEST_F(ProductGuideTest, EveryShippedTapAndDragGuideStartsOnItsItemsAndEndsWhenFollowed) {
    // The rows are copied, so that the loop does not lean on the table's own storage across the
    // restarts inside it.
    const std::vector<cf_teacher> rows(DataCfg::cf_teachers().begin(), DataCfg::cf_teachers().end());
    for (const cf_teacher& row : rows) {
        const bool isTap = row.type == TeacherType::Product_Click;
        // Keeps the tap guides and the drag guides, except a drag that starts from the wildcard,
        // which has a test of its own above.
        if (!isTap && (row.type != TeacherType::Product_Drag || row.selfId == GlobalData::PRODUCT_MAGICBALL)) continue;
        SCOPED_TRACE(row.id);
        // What the last guide's merge made may have used up a row, until the next start with another board.
        for (const Ref<Product>& item : board().productManager()->products()) {
            board().productManager()->removeProduct(*item, true);
        }
        // A board left with no item is not written, and would come back as the last pop or merge saved it.
        DB::Products().CompressDatas.Edit().set(BattleType::battle, {});
        DB::Products().saveDatas(BattleType::battle);
        game.restart();
        // Fetched after the restart, since a reference to the board from before it would no longer
        // be good.
        GBattle& battle = board();

        // All at once, as a board that fills at its start, so that no row is taken before its items are there.
        int column = 0;
        // Fills row 2 from column 0 on, one tile per call, so no two items share a tile.
        const auto put = [&](int id, int state) {
            battle.productManager()->createOriginalMap(id, battle.mapManager()->getTile(2, column++),
                                                       static_cast<ProductState>(state));
        };
        // Entries are parted by `|` and hold an id and a state: "1003,1|1004,2" would put 1003 in
        // state 1, then 1004 in state 2. at() throws on an entry without a state.
        for (const std::string& entry : GUtils::SplitStringToStringList(row.needProdcts, '|')) {
            const std::vector<int> idAndStates = GUtils::strSplit2Int(entry, ',');
            put(idAndStates.at(0), idAndStates.at(1));
        }
        // A targetId of 0 means no target. Where several states are allowed, the first one is
        // enough.
        if (row.targetId != 0 && !isTap) put(row.targetId, GUtils::strSplit2Int(row.targetStates, '|').at(0));
        put(row.selfId, static_cast<int>(row.selfState));

        const std::vector<Ref<Node>> targets = guideTargets();
        // Another guide may have started on the same items, so the id is checked before anything
        // is followed. A mismatch stops the whole loop.
        ASSERT_EQ(TeacherPanel::ins()->guide().id, row.id);
        if (isTap) {
            player.tap(targets.front());
        } else {
            player.drag(targets.front()->canvasRect().center(), targets.back()->canvasRect().center());
        }
        game.wait(0.5);
        EXPECT_TRUE(DB::User().FinishTeacherIds.Contains(row.id));
        EXPECT_FALSE(TeacherManager::ins().isGuiding);
    }
}

}  // namespace
