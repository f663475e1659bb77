/*
 * Follows the building of tower rooms through the list page, the build dialog and the saved
 * progress. RoomId names the room being built, RoomStep its steps so far and RoomFinish the
 * completed rooms; a paid step moves these on and raises an event. The fixture gathers those
 * events as text in the order they arrive, so a test can check the sequence along with the gold
 * and coins left. Most tests call start, then openList, then buildOnce for each step, while others
 * ask the row models or the build panel directly.
 */
#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "framework/ambient/BreatheAnim.h"
#include "framework/events/EEvent.h"
#include "platform/core/DateTime.h"
#include "platform/render/Window.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "rankings/tower/rooms/screens/TowerBuildPanel.h"
#include "rankings/tower/rooms/screens/TowerRoomItem.h"
#include "rankings/tower/rooms/screens/TowerRoomScroll.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

namespace {

// Two rooms of two steps each.
constexpr const char* twoRooms = R"([
    {"id": 1, "type": 0, "unlockDesc": "TowerRoomUnlock25", "unlockCondition": "1,25", "maxStep": 1, "costs": "100,10|200,20"},
    {"id": 2, "type": 1, "unlockDesc": "TowerRoomUnlock25", "unlockCondition": "1,25", "maxStep": 1, "costs": "100,10|200,20"}])";

class TowerRoomsTest : public PlayTest {
protected:
    TowerRoomsTest() {
        // Costs are gold and coins for each step: 100 and 10 for the first, 200 and 20 for the
        // second. maxStep is 1 because steps count from 0.
        TestTables::replace("cf_towerRoom", twoRooms);
        // Connected before any game starts, so no step or new room goes unrecorded.
        EEvent::ins().On(EEventName::TowerRoomStepFinish, Callback<bool, int>([this](bool isFinish, int id) {
                             events.push_back(fmt::format("{} {}", isFinish ? "finished" : "step", id));
                         }));
        EEvent::ins().On(EEventName::TowerRoomNewBuild,
                         Callback<int>([this](int id) { events.push_back(fmt::format("new {}", id)); }));
    }

    void start(int level = 27) {
        player.startSeasoned(level);
        game.wait(1);
        GUIManager::removeMoreAutoPopLayer(0);
        // Set after the start, so the purse is exactly 1000 gold and 100 coins whatever the start
        // gave.
        player.setItem(MyItemType::Gold, 1000);
        player.setItem(MyItemType::TowerCoin, 100);
    }

    // Removes the earlier page first, so that rows are looked up in one list only. The new page is
    // built from the saved progress, which lets a test check what lasts.
    void openList() {
        if (page) page->destroy();
        page = Resources::screen("Lab/TowerRoomsPage")->instantiate();
        game.wait(0.5);
    }

    // The row of a room in view.
    Ref<TowerRoomItem> rowOf(int roomId) const {
        // Checks cfg before its id, since the list's models begin with an entry that has no room.
        // Gives null when the room has no active row.
        for (const Ref<TowerRoomItem>& item : page->getAllInChildren<TowerRoomItem>()) {
            if (item->cfg && item->cfg->id == roomId && item->node()->isActiveInHierarchy()) return item;
        }
        return nullptr;
    }
    // Null when the room has no row in view, so a test that uses the result directly needs the
    // room on screen.
    Ref<Node> buildButtonOf(int roomId) const {
        const Ref<TowerRoomItem> row = rowOf(roomId);
        return row ? row->node()->findBelow("buildBtn") : nullptr;
    }

    // Opens the build dialog from the room's row and pays for one step.
    void buildOnce(int roomId) {
        // A failed assertion here leaves only this helper; the test that called it carries on.
        const Ref<Node> button = buildButtonOf(roomId);
        ASSERT_TRUE(button && button->isActiveInHierarchy());
        player.tap(button);
        // Kept in the fixture so that a test can reach the dialog again while it is closing.
        dialog = player.waitFor("TowerBuildPanel");
        player.tap("TowerBuildPanel/buildBtn");
    }

    static DataCenter::Tower& tower() { return DB::Tower(); }
    static int coins() { return owned(MyItemType::TowerCoin); }

    Ref<Node> page;
    Ref<Node> dialog;
    std::vector<std::string> events;
};

// Models run from the highest room down to the first. At level 27 room 2 wants 99, so it and room
// 3 above it stay locked, and room 1 is the newest one open.
TEST_F(TowerRoomsTest, TheListReadsDownFromTheTopAndStopsAtTheFirstLockedRoom) {
    TestTables::replace("cf_towerRoom", R"([
        {"id": 1, "type": 0, "unlockCondition": "1,25", "maxStep": 1, "costs": "1,1|1,1"},
        {"id": 2, "type": 1, "unlockCondition": "1,99", "maxStep": 1, "costs": "1,1|1,1"},
        {"id": 3, "type": 0, "unlockCondition": "1,1", "maxStep": 1, "costs": "1,1|1,1"}])");
    start();
    struct Expected {
        int id, type;
        bool isUnlock, isNewest;
    };
    const auto expect = [](const std::vector<Expected>& rows) {
        const std::vector<TowerRoomModel> got = TowerRoomModel::getDatas();
        // One model more than there are rooms: the first has no configuration and type -1, so room
        // i sits at index i + 1.
        ASSERT_EQ(got.size(), rows.size() + 1);
        EXPECT_EQ(got[0].cfg, nullptr);
        EXPECT_EQ(got[0].type, -1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const TowerRoomModel& row = got[i + 1];
            ASSERT_TRUE(row.cfg);
            EXPECT_EQ(row.cfg->id, rows[i].id);
            EXPECT_EQ(row.type, rows[i].type);
            EXPECT_EQ(row.isUnlock, rows[i].isUnlock) << "room " << rows[i].id;
            EXPECT_EQ(row.isNewest, rows[i].isNewest) << "room " << rows[i].id;
        }
    };
    // The third room's own condition holds, but it comes after a locked one.
    expect({{3, 0, false, false}, {2, 1, false, false}, {1, 0, true, true}});
    // Meeting room 2's condition frees room 3 as well, and the newest mark moves from room 1 up to
    // room 3.
    player.setLevel(99);
    expect({{3, 0, true, true}, {2, 1, true, false}, {1, 0, true, false}});
    // The rooms are open only until the end of 2030.
    game.moveClock(static_cast<double>(DateTime(2031, 1, 2, 12, 0, 0).stamp() - game.clock.utcSeconds()));
    game.wait(0.1);
    expect({{3, 0, false, false}, {2, 1, false, false}, {1, 0, false, false}});
}

TEST_F(TowerRoomsTest, TwoBuildsFinishARoomAndTheNextOneOffersItsBuild) {
    start();
    openList();
    EXPECT_FALSE(buildButtonOf(2)->isActiveInHierarchy());
    buildOnce(1);
    // The step is recorded with the payment, while the dialog is still closing.
    EXPECT_TRUE(player.sees("TowerBuildPanel"));
    EXPECT_EQ(tower().RoomStep, 1);
    EXPECT_EQ(gold(), 900);
    EXPECT_EQ(coins(), 90);
    // A second tap during the closing animation pays nothing more.
    game.wait(0.1);
    ASSERT_TRUE(dialog);
    // Goes straight to the handler, so the dialog itself has to refuse a second payment for the
    // step.
    dialog->findBelow("buildBtn")->get<Button>()->onClick();
    game.wait(1);
    EXPECT_FALSE(player.sees("TowerBuildPanel"));
    EXPECT_EQ(tower().RoomStep, 1);
    EXPECT_EQ(gold(), 900);

    buildOnce(1);
    game.wait(1);
    // The second step costs 200 gold and 20 coins: 900 becomes 700 and 90 becomes 70.
    EXPECT_EQ(gold(), 700);
    EXPECT_EQ(coins(), 70);
    EXPECT_TRUE(tower().RoomFinish.Contains(1));
    // Progress passes to the next room and starts again from step 0.
    EXPECT_EQ(tower().RoomId, 2);
    EXPECT_EQ(tower().RoomStep, 0);
    // The last step reports the room as finished and not as another step, and the next room is
    // announced only after that.
    EXPECT_EQ(events, (std::vector<std::string>{"step 1", "finished 1", "new 2"}));
    EXPECT_FALSE(buildButtonOf(1)->isActiveInHierarchy());
    EXPECT_TRUE(buildButtonOf(2)->isActiveInHierarchy());
    const Ref<Node> built = rowOf(1)->node()->findBelow("room");
    ASSERT_TRUE(built);
    // The piece built last has come to rest at its full size.
    EXPECT_EQ(built->findBelow("1")->scale().x, 1.f);
}

// With no room after it, RoomId stays at 2 and RoomStep returns to 0, the same values as for a
// room not yet begun. Only RoomFinish tells the two apart, so the offer to build must depend on
// it.
TEST_F(TowerRoomsTest, AFinishedLastRoomNeverOffersABuild) {
    start();
    tower().RoomFinish.Set({1});
    tower().RoomId = 2;
    openList();
    buildOnce(2);
    game.wait(1);
    buildOnce(2);
    game.wait(1);
    EXPECT_EQ(events, (std::vector<std::string>{"step 2", "finished 2"}));
    EXPECT_EQ(tower().RoomId, 2);
    EXPECT_EQ(tower().RoomStep, 0);
    EXPECT_EQ(gold(), 700);
    EXPECT_FALSE(buildButtonOf(2)->isActiveInHierarchy());
    // Made again, the list still shows the last room as finished, with nothing to pay.
    openList();
    EXPECT_FALSE(buildButtonOf(2)->isActiveInHierarchy());
    EXPECT_EQ(gold(), 700);
}

TEST_F(TowerRoomsTest, TooLittleToPayLeavesTheDialogOpenAndNothingChanged) {
    start();
    // One coin short of the first step's 10, with plenty of gold. Both amounts have to be checked
    // before either is taken, or the gold would drop to 900.
    player.setItem(MyItemType::TowerCoin, 9);
    openList();
    buildOnce(1);
    game.wait(1);
    EXPECT_TRUE(player.sees("TowerBuildPanel"));
    EXPECT_EQ(tower().RoomStep, 0);
    EXPECT_EQ(gold(), 1000);
    EXPECT_EQ(coins(), 9);
    EXPECT_TRUE(events.empty());
}

TEST_F(TowerRoomsTest, ThePreviewShowsTheBuiltPiecesAndTheNextOneBreathing) {
    start();
    const cf_towerRoom& room = DataCfg::cf_towerRooms().front();
    // Opens a fresh panel on each call and gives, for pieces "0" and "1", whether each is shown
    // and whether it breathes.
    const auto piecesOf = [&] {
        const Ref<TowerBuildPanel> panel = GUIManager::addPop<TowerBuildPanel>();
        panel->show(room);
        game.wait(0.5);
        const Ref<Node> picture = panel->node()->findBelow("room")->children().front();
        std::vector<std::pair<bool, bool>> pieces;
        for (const std::string name : {"0", "1"}) {
            const Ref<Node> piece = picture->find(name);
            const Ref<BreatheAnim> breathe = piece->get<BreatheAnim>();
            pieces.emplace_back(piece->isActive(), breathe && breathe->startToPlay);
        }
        // Closed before the next call, so that each reading comes from a panel filled with the
        // progress of that moment.
        panel->ForceClose();
        game.wait(0.1);
        return pieces;
    };
    using Pieces = std::vector<std::pair<bool, bool>>;
    // Before the first step neither piece shows. After it, piece 0 stands still as built and piece
    // 1 breathes as the next.
    EXPECT_EQ(piecesOf(), (Pieces{{false, false}, {false, false}}));
    tower().RoomStep = 1;
    EXPECT_EQ(piecesOf(), (Pieces{{true, false}, {true, true}}));
}

// The build panel's room comes from the catalogue and is shown once the pictures held for it are on the graphics card,
// however little time the frames leave between them, so that the frame that shows it sends none of them; a room whose
// pictures find no time to go there is shown all the same a second on.
TEST_F(TowerRoomsTest, TheBuildPanelShowsItsRoomOnceItsPicturesAreOnTheCard) {
    // Rooms that nothing has shown yet, so that the catalogue brings them as the panel opens.
    TestTables::replace("cf_towerRoom", R"([
        {"id": 3, "type": 1, "unlockDesc": "TowerRoomUnlock25", "unlockCondition": "1,25", "maxStep": 1, "costs": "100,10|200,20"},
        {"id": 4, "type": 0, "unlockDesc": "TowerRoomUnlock25", "unlockCondition": "1,25", "maxStep": 1, "costs": "100,10|200,20"}])");
    player.resize(360, 640);
    start();
    tower().RoomId = 3;
    tower().RoomStep = 1;
    Window& window = player.window();
    window.draw();
    const auto open = [&](int roomId) {
        const Ref<TowerBuildPanel> panel = GUIManager::addPop<TowerBuildPanel>();
        // The id has to be in the table, since the search result is used without a check.
        panel->show(*std::ranges::find(DataCfg::cf_towerRooms(), roomId, &cf_towerRoom::id));
        return panel;
    };
    const auto roomShown = [](const Ref<TowerBuildPanel>& panel) {
        return !panel->node()->findBelow("room")->children().empty();
    };
    // Frames with no time between them.
    const auto crowdedFrames = [&](const Ref<TowerBuildPanel>& panel, int frames) {
        for (int frame = 0; frame < frames && !roomShown(panel); ++frame) {
            // The deadline is the present moment, so the work ahead gets no time of its own.
            Ahead::work(Ahead::Clock::now());
            game.frames();
            window.draw();
        }
    };
    const Ref<TowerBuildPanel> panel = open(3);
    crowdedFrames(panel, 30);
    EXPECT_FALSE(roomShown(panel)) << "waits for its pictures";
    // Stays empty until the room appears, then holds the bytes sent in that one frame.
    std::optional<int64_t> sentShowing;
    for (int frame = 0; frame < 120 && !sentShowing; ++frame) {
        // Each frame now leaves 20 milliseconds of real time for the pictures to go up; the limit
        // of 120 frames keeps a failure from looping for ever.
        const auto due = Ahead::Clock::now() + std::chrono::milliseconds(20);
        Ahead::work(due);
        std::this_thread::sleep_until(due);
        // Taking the count here clears what was sent before the frame, so the reading after the
        // draw covers this frame alone.
        window.takeBytesUploaded();
        game.frames();
        window.draw();
        if (roomShown(panel)) sentShowing = window.takeBytesUploaded();
    }
    ASSERT_TRUE(sentShowing) << "shown once its pictures are there";
    EXPECT_LT(*sentShowing, 256 << 10) << "the frame that shows it sends none of them";
    panel->ForceClose();
    game.wait(0.1);

    // A different room, because room 3's pictures are already on the card and would not have to
    // wait.
    tower().RoomId = 4;
    const Ref<TowerBuildPanel> crowded = open(4);
    // Thirty crowded frames were too few for room 3 to appear; ninety go past the second after
    // which a room is shown regardless.
    crowdedFrames(crowded, 90);
    EXPECT_TRUE(roomShown(crowded)) << "shown after a second at most";
}

}  // namespace
