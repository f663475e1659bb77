/*
 * Plays the opening of the game with its tutorial on, as a player who obeys each guide and
 * otherwise makes a plain move. A test calls act over and over; each call makes at most one move,
 * chosen from what is on the screen: follow for a guide, answerDialog for another dialog, then the
 * buttons of the screen, and cook on the board. The tests stop on the game's own state, such as
 * the order day or the finished guides, with a cap on the number of moves.
 */
#include <nlohmann/json.hpp>

#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "config/rows/StoryRows.h"
#include "config/rows/TutorialRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "orders/OrderNews.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"

namespace {

Vec2 middleOf(const Ref<Node>& node) {
    return node->canvasRect().center();
}

// A new player with the shipped tutorial, who does what each guide shows and in between plays the obvious move.
class FirstStepsTest : public PlayTest {
protected:
    void SetUp() override { game.start(); }

    // Makes one move. The topmost dialog comes first, as it covers the rest. While a guide is
    // under way but its panel is not up, the call only lets time pass, so that no move gets ahead
    // of the guide.
    void act() {
        game.wait(0.7);
        const auto pops = GUIManager::popLayers();
        if (!pops.empty()) {
            const Ref<TeacherPanel> overlay = pops.back().as<TeacherPanel>();
            return overlay ? follow(*overlay) : answerDialog();
        }
        if (TeacherManager::ins().isGuiding) return;
        // Tried in this order, one tap a call, so that an order ready to be served goes before
        // leaving for another screen.
        for (const char* button : {"=Serve", "SelectDecoratePanel/_confirmButton", "taskBtn/red", "playBtn"}) {
            if (tapIfThere(button)) return;
        }
        if (BaseLayer::IsLayer(MainLayerTypes::Battle)) cook();
    }

    // Does what the guide shows: two targets mean a drag from the first to the second, a hidden
    // hand means a tap at the canvas's origin, and any other guide a tap on its first target, so
    // such a guide must have one. The guide must be recorded as finished straight after.
    void follow(const TeacherPanel& overlay) {
        const cf_teacher& guide = overlay.guide();
        const std::vector<Ref<Node>> targets = overlay.guideTargets();
        game.wait(0.5);
        // Once the dialog has risen, the words of its guide leave its rewards in sight.
        if (const Ref<Node> rewards = player.find("PlayerLevelUp/rewardContent")) {
            EXPECT_FALSE(player.at("TeacherPanel/box")->canvasRect().overlaps(rewards->canvasRect()))
                << "guide " << guide.id << " covers the rewards of the level";
        }
        if (targets.size() == 2) {
            player.drag(middleOf(targets[0]), middleOf(targets[1]));
        } else if (guide.hideHand == 1) {
            player.tap(Vec2(0));
        } else {
            player.tap(targets[0]);
        }
        EXPECT_TRUE(DB::User().FinishTeacherIds.Contains(guide.id))
            << "following guide " << guide.id << " did not end it";
    }

    // The level and build buttons are tried first, since the back key would put the dialog away
    // without using them.
    void answerDialog() {
        if (!tapIfThere("levelUpBtn") && !tapIfThere("buildBtn")) player.back();
    }

    // Taps only what is there and can be reached at this moment, without waiting; the result lets
    // callers try one path after another.
    bool tapIfThere(const char* path) {
        const Ref<Node> node = player.find(path);
        if (!node || !player.canTap(node)) return false;
        player.tap(node);
        return true;
    }

    // Makes one move on the board: a waiting button first, then a merge, and only without a pair a
    // tap on a generator, so that the board does not fill up with items that could be merged.
    void cook() {
        if (tapIfThere("desk/btn") || tapIfThere("=Build")) return;
        const auto items = GBattle::ActiveBattle()->productManager()->productsWhere([](const Product& item) {
            return item.place() == ProductPutState::Map && item.state() != ProductState::Box;
        });
        for (const Ref<Product>& from : items) {
            for (const Ref<Product>& to : items) {
                // Only the dragged item has to be open; its match may still be locked. An item
                // with mergeId 0 is passed over, and an item is never paired with itself. One drag
                // ends the move, as it changes the board that the list was taken from.
                if (from != to && from->isOpenOnMap() && from->id() == to->id() && from->mergeId() != 0)
                    return player.drag(middleOf(from->node()), middleOf(to->node()));
            }
        }
        std::vector<Ref<Product>> generators;
        std::ranges::copy_if(items, std::back_inserter(generators),
                             [](const Ref<Product>& item) { return item->isOpenOnMap() && item->hasCreator(); });
        // Stays on one generator for a few taps and then moves on, so that an exhausted one does
        // not hold up the game. With two generators, taps 1 to 3 go to the first, 4 to 7 to the
        // second and 8 to 11 to the first again.
        if (!generators.empty()) player.tap(middleOf(generators[++taps / 4 % generators.size()]->node()));
    }

    size_t taps = 0;
};

TEST_F(FirstStepsTest, TheFirstGuideLetsOnlyItsTwoItemsReactAndIsNotShownAgain) {
    player.waitFor("TeacherPanel/handObj");
    const int id = TeacherPanel::ins()->guide().id;
    // Asks of each product on the board whether a tap would reach it; the guide's overlay must
    // leave just the pair to be merged.
    EXPECT_EQ(GBattle::ActiveBattle()
                  ->productManager()
                  ->productsWhere([this](const Product& item) { return player.canTap(item.node()); })
                  .size(),
              2u);
    act();

    const auto reports = game.vendors.analytics.journal.values("track", "Game_Guide");
    // At least two, as the next guide may have reported its start by now.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0].at("IsFinished"), false);
    EXPECT_EQ(reports[1].at("IsFinished"), true);
    EXPECT_EQ(reports[1].at("Guide_ID"), id);

    // The finished guide has to survive in the saved data, so that the new start goes on with a
    // later one.
    game.restart();
    player.waitFor("TeacherPanel");
    EXPECT_NE(TeacherPanel::ins()->guide().id, id);
}

TEST_F(FirstStepsTest, TheGuidesLeadThroughOrdersToABuildALevelAndBack) {
    // Bounds the loop, so that a tutorial that gets stuck fails the checks below instead of
    // running for ever.
    constexpr int patience = 200;
    for (int move = 0; move < patience && !TeacherManager::ins().isCanShowNotice(); ++move) act();
    EXPECT_TRUE(TeacherManager::ins().isCanShowNotice());
    EXPECT_EQ(DB::User().Level.Get(), 2);
    EXPECT_TRUE(BaseLayer::IsLayer(MainLayerTypes::Battle));
}

// The first customer's line waits while a guide shows, as behind any dialog, and comes in the first pause between the
// guides, before her order can be served.
TEST_F(FirstStepsTest, TheFirstCustomerSpeaksInAPauseOfTheGuidesBeforeHerOrderIsServed) {
    // What held at the moment a line was said; read after the loop, the day and the guides would
    // have moved on.
    struct Said {
        std::string line;
        bool overADialog = false;
        size_t guidesDone = 0;
        int day = 0;
    };
    std::vector<Said> said;
    EEvent::ins().On(EEventName::OnOrderNews, Callback<const OrderNews&>([&](const OrderNews& news) {
                         if (news.kind != OrderNews::Kind::LineSaid) return;
                         said.push_back({.line = news.line->English,
                                         .overADialog = !GUIManager::popIsEmpty(),
                                         .guidesDone = DB::User().FinishTeacherIds.Get().size(),
                                         .day = DB::Order().GetDay(BattleType::battle)});
                     }));
    constexpr int patience = 60;
    // Plays until the day moves past 1, which happens when the first order is served.
    for (int move = 0; move < patience && DB::Order().GetDay(BattleType::battle) == 1; ++move) act();
    ASSERT_FALSE(said.empty());
    EXPECT_THAT(said.front().line, testing::StartsWith("Open again at last!"));
    EXPECT_FALSE(said.front().overADialog);
    EXPECT_GT(said.front().guidesDone, 0u);
    EXPECT_EQ(said.front().day, 1) << "said once her order was served";
}

}  // namespace
