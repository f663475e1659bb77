#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "chance/bingo/BingoActivityManager.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/Email.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "data/records/OrderData.h"
#include "devtools/DevAssistantGUI.h"
#include "devtools/GMButton.h"
#include "devtools/GMExtraPanel.h"
#include "devtools/GMPlugin.h"
#include "enums/MyItemType.h"
#include "enums/OrderType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "lab/play/Player.h"
#include "orders/OrderManager.h"
#include "orders/cards/OrderBase.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/Window.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Button.h"
#include "platform/ui/LogViewer.h"
#include "platform/ui/Text.h"
#include "shell/ui/BaseScene.h"
#include "support/BareTest.h"

namespace {

Ref<DevAssistantGUI> findPanel() {
    for (const auto& root : Scene::top().children()) {
        if (root && root->get<DevAssistantGUI>()) return root->get<DevAssistantGUI>();
    }
    return nullptr;
}

Vec2 toCanvas(Vec2 pixel) {
    return (pixel - Viewport::size() / 2.f) * Vec2(1, -1) / Viewport::pixelsPerUnit();
}

// The whole game, started with the developer's switch on.
class DevPanelTest : public BareTest {
protected:
    void SetUp() override {
        game.settings.devPanel = "on";
        player.startSeasoned();
        panel = findPanel();
        ASSERT_TRUE(panel);
    }

    void tapSwitch(int tab) { player.tap(toCanvas(panel->switchPos(tab - 1).center())); }
    // Position 1 of a grid tab is the first cell under the switches.
    void tapCell(int position) { player.tap(toCanvas(panel->getPos(panel->HorizontalCount + position - 1).center())); }
    void openTab(int tab) {
        if (!panel->GetEnable(tab)) tapSwitch(tab);
    }
    int openTabs() const {
        int open = 0;
        for (int tab = 1; tab <= DevAssistantGUI::TabCount; ++tab) open += panel->GetEnable(tab);
        return open;
    }
    int item(MyItemType kind) const { return DB::User().getItem(kind); }

    Player player{game};
    Ref<DevAssistantGUI> panel;
};

TEST(DevPanelOff, NothingOfThePanelExistsInANormalStart) {
    HeadlessGame game;
    game.start();
    game.frames(2);
    EXPECT_FALSE(findPanel());
    EXPECT_FALSE(ImmediateGui::isShowing());
}

TEST_F(DevPanelTest, TabsOpenOneAtATimeAndTheKeyHidesThePanelKeepingItsTab) {
    EXPECT_TRUE(ImmediateGui::isShowing());
    EXPECT_EQ(openTabs(), 0);
    tapSwitch(7);
    EXPECT_TRUE(panel->GetEnable(7));
    tapSwitch(7);
    EXPECT_EQ(openTabs(), 0);
    tapSwitch(7);
    tapSwitch(8);
    EXPECT_TRUE(panel->GetEnable(8));
    EXPECT_EQ(openTabs(), 1);

    // Return and Space are typed elsewhere, so only the developer's keys hide it; two in a frame flip it once.
    player.key(Key::Enter);
    EXPECT_TRUE(panel->isShow);
    Input::key(Key::Developer);
    Input::key(Key::Developer);
    game.frames(2);
    EXPECT_FALSE(panel->isShow);
    EXPECT_FALSE(ImmediateGui::isShowing());
    player.key(Key::Developer);
    EXPECT_TRUE(panel->isShow);
    EXPECT_TRUE(panel->GetEnable(8));
}

// Its glyphs are drawn on the picture threads: begun afresh, the panel shows nothing and leaves the frame incomplete
// until they come, and shows in the frame after.
TEST_F(DevPanelTest, ThePanelWaitsForItsGlyphsAndShowsOnceTheyAreDrawn) {
    ImmediateGui::shutDown();
    game.frames(1);
    EXPECT_TRUE(ImmediateGui::isWaitingForGlyphs());
    EXPECT_FALSE(ImmediateGui::isShowing());
    player.window().draw();
    EXPECT_FALSE(player.window().lastListWhole());
    game.frames(1);
    EXPECT_FALSE(ImmediateGui::isWaitingForGlyphs());
    EXPECT_TRUE(ImmediateGui::isShowing());
    tapSwitch(7);
    EXPECT_TRUE(panel->GetEnable(7));
}

// A panel placed afresh asks for the glyphs of its switches and of its tabs with fixed labels as it starts: a tab
// opened at once shows whole in the first frame that shows the panel, which sends its glyphs, and the frames after it
// send none again.
TEST_F(DevPanelTest, AFreshPanelSendsTheGlyphsOfItsFirstTabOnce) {
    Window& window = player.window();
    panel->node()->destroyNow();
    ImmediateGui::shutDown();
    game.frames(2);
    window.draw();
    window.takeBytesUploaded();
    const Ref<DevAssistantGUI> fresh = Node::create("DevAssistantGUI")->add<DevAssistantGUI>();
    game.frames(1);
    window.draw();
    fresh->SwitchEnable(2);
    game.frames(1);
    EXPECT_FALSE(ImmediateGui::isWaitingForGlyphs());
    EXPECT_TRUE(ImmediateGui::isShowing());
    window.draw();
    EXPECT_TRUE(window.lastListWhole());
    EXPECT_GT(window.takeBytesUploaded(), 0);
    for (int frame = 0; frame < 3; ++frame) {
        game.frames(1);
        window.draw();
        EXPECT_EQ(window.takeBytesUploaded(), 0) << "frame " << frame + 2;
    }
}

// Glyphs that the picture threads finish between two frames, such as those of a tab whose characters were still to
// come, go to the graphics card then, so that the frame that first draws from them sends none of them.
TEST_F(DevPanelTest, GlyphsFinishedBetweenTheFramesAreSentBeforeTheFrameThatDrawsThem) {
    Window& window = player.window();
    panel->SwitchEnable(7);
    game.frames(1);
    window.draw();
    ASSERT_TRUE(ImmediateGui::isWaitingForGlyphs());
    ImmediateGui::awaitGlyphs();
    window.takeBytesUploaded();
    Ahead::work(Ahead::Clock::now() + std::chrono::milliseconds(16));
    EXPECT_GT(window.takeBytesUploaded(), 0) << "between the frames";
    game.frames(1);
    window.draw();
    EXPECT_TRUE(window.lastListWhole());
    EXPECT_EQ(window.takeBytesUploaded(), 0);
}

// A tab whose texts hold characters not drawn yet leaves them out and the frame incomplete, instead of drawing the
// font's stand-in for each, until they come.
TEST_F(DevPanelTest, ATabWhoseCharactersAreStillToComeWaitsForThem) {
    panel->SwitchEnable(7);
    game.frames(1);
    EXPECT_TRUE(ImmediateGui::isWaitingForGlyphs());
    player.window().draw();
    EXPECT_FALSE(player.window().lastListWhole());
    game.frames(1);
    EXPECT_FALSE(ImmediateGui::isWaitingForGlyphs());
    player.window().draw();
    EXPECT_TRUE(player.window().lastListWhole());
}

TEST_F(DevPanelTest, APressOnACellDoesNotReachTheSceneUnderIt) {
    const Ref<Node> under = Node::create("under", BaseScene::canvasTrans());
    under->setSize(Viewport::canvasSize());
    under->setSortingOrder(1000);
    int clicks = 0;
    under->add<::Button>()->onClick.add({under, [&clicks] { ++clicks; }});
    game.frames();
    tapSwitch(2);
    EXPECT_TRUE(panel->GetEnable(2));
    EXPECT_EQ(clicks, 0);
    // Between the cells the scene still takes it.
    player.tap(toCanvas({Viewport::size().x / 2, Viewport::size().y * 0.9f}));
    EXPECT_EQ(clicks, 1);
}

struct Metrics {
    int width, height;
    int x, w, y, h;
    float cellText, rowText, switchWidth, eighthSwitch;
};

TEST_F(DevPanelTest, TheGridIsMeasuredFromTheViewAtTheStart) {
    const Metrics cases[] = {{1080, 2340, 270, 266, 66, 62, 28, 32, 106.4f, 945},
                             {720, 1280, 180, 176, 36, 32, 18, 21, 70.4f, 630}};
    for (const Metrics& want : cases) {
        Viewport::fitTo(Vec2(want.width, want.height));
        panel->start();
        EXPECT_EQ(panel->x, want.x);
        EXPECT_EQ(panel->w, want.w);
        EXPECT_EQ(panel->y, want.y);
        EXPECT_EQ(panel->h, want.h);
        EXPECT_EQ(panel->fontStyle.size, want.cellText);
        EXPECT_EQ(panel->fontStyle2.size, want.rowText);
        EXPECT_FLOAT_EQ(panel->switchPos(7).width(), want.switchWidth);
        EXPECT_EQ(panel->switchPos(7).min.x, want.eighthSwitch);
    }
    // Turning the device later leaves the pitches as they were.
    Viewport::fitTo(Vec2(1280, 720));
    EXPECT_EQ(panel->x, 180);
}

TEST_F(DevPanelTest, ItemCellsChangeTheSaveAndRefuseWhatTheBalanceDoesNotCover) {
    openTab(2);
    const int gold = item(MyItemType::Gold);
    tapCell(8);  // gold +10000
    EXPECT_EQ(item(MyItemType::Gold), gold + 10000);

    DB::User().setItem(MyItemType::Energy, 50);
    std::vector<int> missing;
    EEvent::ins().On(EEventName::MyItemNotEnough,
                     {panel, [&missing](MyItemType kind) { missing.push_back(static_cast<int>(kind)); }});
    tapCell(2);  // energy -100
    EXPECT_EQ(item(MyItemType::Energy), 50);
    EXPECT_THAT(missing, testing::ElementsAre(static_cast<int>(MyItemType::Energy)));
    tapCell(1);  // energy to 0
    EXPECT_EQ(item(MyItemType::Energy), 0);

    const int level = DB::User().Level;
    tapCell(12);
    EXPECT_EQ(DB::User().Level, level + 10);

    game.restart();
    EXPECT_EQ(item(MyItemType::Gold), gold + 10000);
}

TEST_F(DevPanelTest, ClockOffsetsMoveTheDeviceClockAndAreForgottenAtARestart) {
    openTab(8);
    if (!GTimeServer::CanUseLocalTime()) tapCell(1);
    EXPECT_TRUE(GTimeServer::CanUseLocalTime());
    const DateTime before = GTimeServer::Now();
    openTab(2);
    tapCell(24);  // day +1
    EXPECT_EQ(*GTimeServer::TestDays, 1);
    EXPECT_NEAR((GTimeServer::Now() - before).totalSeconds(), 86'400, 5);
    for (int i = 0; i < 3; ++i) tapCell(33);  // seconds -10
    tapCell(32);
    EXPECT_EQ(*GTimeServer::TestSeconds, -20);

    game.restart();
    EXPECT_EQ(*GTimeServer::TestDays, 0);
    EXPECT_EQ(*GTimeServer::TestSeconds, 0);
}

TEST_F(DevPanelTest, TheRewardKindsMailHoldsEveryKindUpToTheTimePass) {
    openTab(1);
    DB::Email().InitData();
    tapCell(19);
    ASSERT_EQ(DB::Email().LocalEmailList.Get().size(), 1u);
    const auto& rewards = DB::Email().LocalEmailList.Get().front()->rewardList;
    std::vector<MyItemType> kinds;
    for (const RewardData& reward : rewards) kinds.push_back(reward.itemType);
    EXPECT_EQ(kinds.size(), 30u);
    EXPECT_EQ(kinds.front(), MyItemType::Gold);
    EXPECT_EQ(kinds.back(), MyItemType::TimeBattlePass);
    EXPECT_THAT(kinds, testing::Contains(MyItemType::MaxEnergyLimit));
    EXPECT_THAT(kinds, testing::Not(testing::Contains(MyItemType::WeeklyCard)));

    tapCell(15);  // the local mails are cleared
    EXPECT_TRUE(DB::Email().LocalEmailList.Get().empty());
}

TEST_F(DevPanelTest, TheLogViewerIsMadeOnceAndListsTheClockTest) {
    openTab(1);
    tapCell(2);  // hiding before there is one does nothing
    EXPECT_FALSE(panel->_logPrefabs);
    tapCell(23);  // the clock test
    tapCell(1);
    tapCell(1);
    ASSERT_TRUE(panel->_logPrefabs);
    EXPECT_EQ(panel->node()->children().size(), 1u);
    const auto& lines = panel->_logPrefabs->get<LogViewer>()->lines();
    EXPECT_TRUE(
        std::ranges::any_of(lines, [](const Log::Line& line) { return line.text.find("UTC时间 : 2022-08-20") == 0; }));
    tapCell(2);
    EXPECT_FALSE(panel->_logPrefabs->isActiveInHierarchy());
}

// The glyphs of what the log holds are drawn while the tab with its buttons shows and the log is hidden, so that the
// frame that opens it shows every line whole, those in other scripts too, and the frame after it does not draw the
// panel again for the glyphs that came.
TEST_F(DevPanelTest, TheLogShowsWholeInTheFrameThatOpensIt) {
    Window& window = player.window();
    openTab(1);
    game.wait(10);
    Log::info("鳕鱼与鲈鱼的菜单已写好");
    game.frames(2);
    window.draw();
    panel->ShowLog();  // as its button does
    game.frames(1);
    EXPECT_FALSE(ImmediateGui::isWaitingForGlyphs());
    window.draw();
    EXPECT_TRUE(window.lastListWhole());
    window.countFilledPixels(true);
    game.frames(1);
    window.draw();
    EXPECT_FALSE(ImmediateGui::isWaitingForGlyphs());
    // The list covers the lower half of the view: the frame after it scrolls the list to its end and leaves the panel.
    const Vec2 view = Viewport::size();
    EXPECT_LT(static_cast<double>(window.lastFilledPixels()), 0.75 * view.x * view.y);
    window.countFilledPixels(false);
}

TEST_F(DevPanelTest, TheTimeScaleFollowsItsCells) {
    openTab(4);
    tapCell(8);
    EXPECT_EQ(FrameTime::scale(), 2.f);
    tapCell(1);
    EXPECT_EQ(FrameTime::scale(), 0.01f);
    tapCell(7);
    EXPECT_EQ(FrameTime::scale(), 1.f);
}

// Without a period row the activity item is no item, and nothing is changed.
TEST_F(DevPanelTest, ActivityItemCellsDoNothingWithoutAPeriod) {
    openTab(3);
    ASSERT_EQ(BingoActivityManager::ins().GetBingoConsumeItem(), MyItemType::INVALID);
    const auto itemsBefore = DB::User().Items.Get();
    for (const int position : {1, 2, 9, 10, 11, 12}) tapCell(position);
    EXPECT_EQ(DB::User().Items.Get(), itemsBefore);
}

TEST_F(DevPanelTest, TheOrderCellsPlaceWhatTheOrdersNeedAndServeThem) {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    std::vector<int> served;
    size_t needed = 0;
    for (const auto& card : board->orderManager()->orders.values()) {
        if (card->data->type != OrderType::Order) continue;
        served.push_back(card->data->id);
        needed += card->data->products.size();
    }
    ASSERT_FALSE(served.empty());
    const size_t before = board->productManager()->products().size();
    const int full = Log::count("Board Full");
    openTab(1);
    tapCell(5);
    EXPECT_EQ(board->productManager()->products().size() + (Log::count("Board Full") - full), before + needed);
    tapCell(6);
    game.wait(3);
    for (const int id : served) EXPECT_FALSE(board->orderManager()->orders.contains(id)) << id;
}

TEST_F(DevPanelTest, ThePlugInIsGoneAFrameAfterTheFirstBoardLoad) {
    EXPECT_FALSE(player.find("GMPlugin"));
}

TEST_F(DevPanelTest, TheButtonTogglesItsPanelOnATapAndNotAfterADrag) {
    const Ref<Node> shown = Node::create("shown");
    const Ref<Node> holder = Node::create("holder", BaseScene::canvasTrans());
    holder->setSortingOrder(1000);
    holder->setSize({100, 100});
    const Ref<GMButton> button = holder->add<GMButton>();
    button->panel = shown;
    game.frames();
    EXPECT_FALSE(shown->isActiveInHierarchy());
    player.tap(holder);
    EXPECT_TRUE(shown->isActiveInHierarchy());
    player.drag(holder->canvasPosition(), holder->canvasPosition() + Vec2(150, 0), 0.2);
    EXPECT_TRUE(shown->isActiveInHierarchy());
    EXPECT_GT(holder->canvasPosition().x, 100);
    player.tap(holder);
    EXPECT_FALSE(shown->isActiveInHierarchy());
}

// They remove themselves at once, and their enable hooks still run in that frame.
TEST_F(DevPanelTest, TheExtraPanelsShowTheirValuesOnceAndGo) {
    DB::Track().UserEnergy = 12;
    DB::Track().UserGem = 3;
    const Ref<Node> again = Node::create("again", BaseScene::canvasTrans());
    again->setActive(false);
    const Ref<Text> shown = again->add<Text>();
    const Ref<Node> view = Node::create("loading", again);
    const Ref<GMExtraPanel> panelAgain = again->add<GMExtraPanel>();
    panelAgain->orderDay = shown;
    panelAgain->roomLoading = view;
    again->setActive(true);
    EXPECT_EQ(shown->text(), std::to_string(DB::Order().GetDay(GBattle::activeType())));
    EXPECT_FALSE(view->isActiveInHierarchy());

    const Ref<Node> group = Node::create("group", BaseScene::canvasTrans());
    group->setActive(false);
    const Ref<Text> energy = group->add<Text>();
    group->add<GMExtraPanelUserGroup>()->useEnergy = energy;
    group->setActive(true);
    EXPECT_EQ(energy->text(), "Eg,Gems:12,3");
    game.frames();
    EXPECT_FALSE(again);
    EXPECT_FALSE(group);
}

TEST(HttpLog, HidesTokensSecretsAndSignatures) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"HTTP GET http://h/data Authorization: abc123; x: 1;", "HTTP GET http://h/data Authorization: ***; x: 1;"},
        {R"({"token":"s3cr3t","name":"Ann"})", R"({"token":"***","name":"Ann"})"},
        {"external_token=dev-1&grant=guest&sign=ff00", "external_token=***&grant=guest&sign=***"},
        {"client_secret: 0123abcd;", "client_secret: ***;"},
        {"API_KEY=abc PassWord: hunter2", "API_KEY=*** PassWord: ***"},
        {"HTTP 200 http://h/time 2026-01-01", "HTTP 200 http://h/time 2026-01-01"},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(HttpClient::masked(text), want) << text;
}

}  // namespace
