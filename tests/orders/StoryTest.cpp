#include "config/DataCfg.h"
#include "config/rows/StoryRows.h"
#include "data/player/Story.h"
#include "orders/OrderFixture.h"
#include "orders/stories/screens/RoleDialog.h"
#include "platform/scene/Node.h"

class StoryTest : public OrderFixture {
protected:
    StoryTest() {
        TestTables::replace("cf_storyDialog", R"([{"id": 1, "chapterId": 1, "roleId": 2, "English": "First line"},
            {"id": 2, "chapterId": 1, "roleId": 12, "English": "Nobody's line"},
            {"id": 3, "chapterId": 1, "roleId": 3, "English": "Last line"}])");
    }
};

TEST_F(StoryTest, AChapterOutlastsARestartAndOpensItsBiography) {
    scriptFirstDay({"1003", "1004"});
    TestTables::replace("cf_storyChapter",
                        R"([{"id": 1, "chapterId": 1, "type": 1, "day": 1, "unlockBiographyId": "21"}])");
    start();
    place({1003, 1004});
    ASSERT_TRUE(game.waitUntil([&] { return player.reads("First line"); }, 2));
    EXPECT_FALSE(player.sees("goBtn"));
    game.wait(5.5);
    EXPECT_TRUE(player.reads("Last line"));
    EXPECT_EQ(player.findAll("goBtn").size(), 1u);

    game.restart();
    game.wait(2);
    EXPECT_TRUE(player.reads("Last line"));
    game.wait(5);
    EXPECT_EQ(player.findAll("goBtn").size(), 2u);

    player.tap("backBtn");
    player.waitFor("storyBtn/red");
    player.tap("storyBtn");
    player.tap("StoryRoles/=???[0]");
    player.tap("StoryTip/closeBtn");
    player.tap(player.at("StoryRoles/red")->parent());
    player.tap(player.waitFor("StoryRoleDetail/red")->parent());
    EXPECT_TRUE(player.reads("Then you knocked."));
    for (const char* dot : {"StoryRoleDetail/red", "StoryRoles/red", "storyBtn/red"}) {
        player.back();
        game.wait(0.5);
        EXPECT_FALSE(player.sees(dot)) << dot;
    }
    EXPECT_EQ(DB::Story().UnlockBiography.Get(), std::vector{21});
}

TEST_F(StoryTest, CustomersWhoMeetTellTheirChapterAndThenChatter) {
    makeEveryDayRandom(2);
    TestTables::setConstants(R"({"storyRandomStartLevel": 1, "storyRandomCd": 5})");
    TestTables::replace("cfbt_orderRolesProducts", R"([{"id": 2, "lines": "1000,1"}, {"id": 3, "lines": "1000,1"}])");
    TestTables::replace("cf_storyChapter", R"([{"id": 2, "chapterId": 2, "type": 2, "roleIds": "2|3|4"},
        {"id": 1, "chapterId": 1, "type": 2, "roleIds": "2|3"}])");
    start();
    ASSERT_TRUE(game.waitUntil([] { return DB::Story().FinishChpter.Contains(1); }, 15));
    game.wait(1);

    const Ref<OrderBase> speaker = player.waitFor("RoleDialog", 15)->getInParents<OrderBase>();
    game.wait(0.5);
    EXPECT_TRUE(Rect::around({0, 0}, {720, 1280}).contains(player.at("RoleDialog/box")->canvasRect().min));
    speaker->leave();
    game.wait(0.25);
    EXPECT_FALSE(player.sees("RoleDialog"));
}

// A customer who speaks beside the board's side buttons, at their height, keeps the bubble off them.
TEST_F(StoryTest, ABubbleKeepsClearOfTheSideButtons) {
    start();
    const Ref<Node> button = board().rootTrans()->findBelow("offerSide")->findBelow("creatorGift");
    button->setActive(true);
    static const cf_storyDialogBase line = [] {
        cf_storyDialogBase row;
        row.English = "I could see your roof from up there, and the whole street behind it.";
        return row;
    }();
    const Ref<RoleDialog> bubble = RoleDialog::create(GBattle::ActiveBattle(), board().rootTrans(), line);
    // The middle of a face in the right half of the screen, level with the buttons.
    bubble->node()->setCanvasPosition({120, button->canvasRect().center().y});
    game.wait(0.5);

    const Rect box = player.at("RoleDialog/box")->canvasRect();
    EXPECT_FALSE(box.overlaps(button->canvasRect()));
    EXPECT_TRUE(Rect::around({0, 0}, {720, 1280}).contains(box.min));
    EXPECT_LT(box.max.x, 360.f);
}

// The first customer of a new café speaks just above the locked daily tasks button: the bubble rises off its padlock
// and its tail still meets it.
TEST_F(StoryTest, ABubbleStandsAboveTheLockedTasksButton) {
    start();
    const Ref<Node> lock = board().rootTrans()->findBelow("dailyTask")->findBelow("lock");
    ASSERT_TRUE(lock && lock->isActiveInHierarchy());
    static const cf_storyDialogBase line = [] {
        cf_storyDialogBase row;
        row.English = "Open again at last! Make me some dough, dear, and bring it to me.";
        return row;
    }();
    const Ref<RoleDialog> bubble = RoleDialog::create(GBattle::ActiveBattle(), board().rootTrans(), line);
    const Rect padlock = lock->canvasRect();
    bubble->node()->setCanvasPosition({padlock.center().x - 240, padlock.max.y + 12});
    game.wait(0.5);

    const Rect box = player.at("RoleDialog/box")->canvasRect();
    const Rect tail = player.at("RoleDialog/tail")->canvasRect();
    EXPECT_GT(box.max.x, padlock.max.x);
    EXPECT_FALSE(box.overlaps(padlock));
    EXPECT_GT(tail.center().y, box.min.y);
    EXPECT_LT(tail.center().y, box.max.y);
}

// While the role book shows, what a met customer's page shows waits on the atlas's pages, its rows' marks and locks
// too, hidden in its template, so that the page tapped open finds them in its first frame and begins its rising picture
// there instead of a frame later.
TEST_F(StoryTest, TheRoleBookHoldsWhatAMetCustomersPageShows) {
    start();
    DB::Story().UnlockRoles.Set({2});
    restAtHome();
    player.tap("storyBtn");
    restWithTimeAhead(40);
    const std::string name = DataCfg::cf_storyLangs().at(DataCfg::cf_storyRoles().at(2).nameLangId).getLang();
    const Ref<Node> page = tapForTheFirstFrameOf("StoryRoles/=" + name, "StoryRoleDetail");
    ASSERT_TRUE(page);
    EXPECT_GT(expectOnThePagesAsDrawn(*page, {"mark", "lock"}), 1);
}
