/*
 * Plays through the building of a room as a player does: a step is paid for in gold, one of its
 * decorations is previewed and confirmed, and then the stars, the room's reward and the next room
 * follow. The tests set up a game with startWithGold, skip ahead with finishSteps where they need
 * a later step, go home, and then work the screens through the player. What they expect is read
 * partly from the screen and partly from the stored room and items. Several tests restart the game
 * or stop the server between two steps, to see that what was paid is neither lost nor given twice.
 * The last ones check when pictures are loaded and released.
 */
#include "assets/catalogue/AbLoadManager.h"
#include "platform/render/Painter.h"
#include "platform/render/Sprite.h"
#include "platform/render/Window.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "rooms/DecorateManager.h"
#include "rooms/RoomFixture.h"
#include "rooms/screens/AreasItem.h"
#include "rooms/screens/AreasTaskPanel.h"
#include "rooms/screens/GameAncient.h"
#include "rooms/screens/SelectDecoratePanel.h"
#include "server/LocalServer.h"
#include "shell/ui/BasePop.h"
#include "shell/ui/GUIManager.h"

using enum MyItemType;
using testing::ElementsAre;

namespace {

// Adds to the fixture a check of the picture on show and two changes to the tables, which the
// tests make before startWithGold.
class Building : public RoomFixture {
protected:
    // Whether that is the one picture of the step in the room on screen, such as "1/4_2".
    bool stands(const std::string& decoration, int step) {
        // The size is tested first, so that shown[0] is never read from an empty list. For
        // stands("1/4_2", 4) the node is res/4/pos/picture and the sprite is Rooms/1/4_2, and the
        // node "before" of step 4 must be out of sight.
        const auto shown = player.findAll(fmt::format("res/{}/pos/picture", step));
        return shown.size() == 1 && shown[0]->get<Image>()->sprite() == Resources::sprite("Rooms/" + decoration) &&
               !player.sees(fmt::format("res/{}/before", step));
    }

    // Sets a condition on decoration 10103, the third in the list of step 1, which the tests
    // therefore pick with choose(2). The tests use type 2 for a price in gems, type 1 for an ad
    // and type 4 for one that shows only once it is owned. The doubled braces are how fmt writes a
    // single one.
    static void offerThirdOption(int unlockType, int price, const char* openTime = "2000.1.1-2099.1.1") {
        TestTables::patch(
            "cf_ancient_decorate",
            fmt::format(
                R"({{"10103": {{"decorateID": 10103, "unlockType": {}, "unlockParameter": {}, "openTime": "{}"}}}})",
                unlockType, price, openTime));
    }

    // Replaces the whole table, so that room 1 has just these two steps and the other rooms have
    // none. The argument becomes the decoration list of step 1.
    static void replaceSteps(const char* decorations) {
        TestTables::replace("cf_ancient_step", fmt::format(R"([
            {{"ancientId": 1, "step": 1, "name": "RoomStep1_1", "group": 1, "nextGroup": 2, "exp": 2, "costGold": 100, "selectDecorateList": "{}"}},
            {{"ancientId": 1, "step": 2, "name": "RoomStep1_2", "group": 2, "nextGroup": -1, "costGold": 100}}])",
                                                           decorations));
    }
};

TEST_F(Building, AStepIsPaidPreviewedAndConfirmed) {
    startWithGold(300);
    goHome();
    payFirstStep();
    // Options count from 0 but pictures from 1, so option 1 of step 1 is the picture 1/1_2.
    choose(1);
    game.wait(1);
    EXPECT_TRUE(stands("1/1_2", 1));
    // While the choice is open the home buttons are out of the way, and the stars have not come
    // yet: the gold goes when the step is paid, the stars come when it is confirmed.
    EXPECT_FALSE(player.sees("LayerHome/playBtn"));
    EXPECT_EQ(owned(Star), 0);

    confirm();
    game.wait(1.5);
    EXPECT_EQ(owned(Gold), 200);
    EXPECT_EQ(owned(Star), 2);
    EXPECT_TRUE(stands("1/1_2", 1));
    // One of the four regular steps is done, and the extra step 11 does not count: 1 / 4 is 25%.
    EXPECT_EQ(player.textOf("AncientPanel/proTxt"), "25%");

    player.tap("LayerHome/taskBtn");
    game.wait(1.5);
    // Step 1 has left the list, and its nextGroup 2 has opened steps 2 and 3 together.
    EXPECT_FALSE(player.reads("Let the sun in"));
    EXPECT_TRUE(player.reads("Paper the walls") && player.reads("Lay a new floor"));
}

// Home loads the task list's pictures while it shows, so that the list has them as it opens: the catalogue gives what
// it has not loaded yet only a frame or more later.
TEST_F(Building, TheTaskListHasItsPicturesAsItOpensFromHome) {
    startWithGold(300);
    goHome();
    game.wait(0.5);
    // The panel is opened directly and looked at with no wait in between, so a picture that only
    // starts to load now would be missing.
    GUIManager::addPop<AreasTaskPanel>()->OpenCurrentBattlePanel();
    const std::vector<Ref<Node>> rows = player.findAll("AreasTaskPanel/step");
    ASSERT_FALSE(rows.empty());
    for (const Ref<Node>& row : rows) {
        if (!row->isActive()) continue;
        EXPECT_TRUE(row->getInChildren<Image>()->sprite()) << "a row's thumbnail";
    }
    EXPECT_TRUE(player.at("AreasTaskPanel/roomImage")->get<Image>()->sprite());
}

TEST_F(Building, QuittingAtAnyMomentLosesNeitherGoldNorStars) {
    startWithGold(300);
    goHome();
    payFirstStep();
    // The first quit falls between the payment and the choice. The step must come back as paid, so
    // that the task button leads straight to the choice and not to the task list.
    game.restart();
    goHome();
    player.tap("LayerHome/taskBtn");
    EXPECT_FALSE(player.sees("AreasTaskPanel"));

    // The handler is called directly and the game restarted right after it, so the stars must not
    // depend on whatever the screens show after a confirmation. The gold is 300 - 100 = 200, which
    // shows that the step was charged once.
    player.waitFor("SelectDecoratePanel")->get<SelectDecoratePanel>()->OnConfirmClick();
    game.restart();
    game.wait(1);
    EXPECT_EQ(owned(Gold), 200);
    EXPECT_EQ(owned(Star), 2);
    EXPECT_THAT(room()->finishSteps, ElementsAre(1));
}

// The stars and the room's end are the step's, not the room picture's: they come with no room on show too.
TEST_F(Building, TheLastStepPaysItsStarsAndEndsTheRoomWithNoRoomOnShow) {
    startWithGold(100);
    // Leaves step 4 as the only open one, and the 100 gold pay for exactly that.
    finishSteps(3);
    goHome();
    payFirstStep();
    const Ref<SelectDecoratePanel> choice = player.waitFor("SelectDecoratePanel")->get<SelectDecoratePanel>();
    // Takes the room away while the choice for it is still open. The panel was fetched beforehand,
    // since the confirmation goes through it.
    player.find("AncientPanel")->destroy();
    game.frames();
    choice->OnConfirmClick();
    game.wait(3);
    // finishSteps grants nothing, so these 2 stars are those of step 4 alone, and the gems are the
    // 100 of the start plus the room's 7.
    EXPECT_EQ(owned(Star), 2);
    EXPECT_EQ(owned(Gems), 107);
    EXPECT_TRUE(room(1)->finish);
    EXPECT_EQ(DB::Ancient().getCurId(), 2);
}

// With the gold spent on the step, nothing but these marks tells the player that its choice is still to be made.
TEST_F(Building, AStepPaidBeforeAQuitIsMarkedOnTheBoardAndAtHomeUntilItsDecorationIsChosen) {
    startWithGold(100);
    goHome();
    payFirstStep();
    player.waitFor("SelectDecoratePanel");
    game.restart();
    game.wait(2);
    // With no gold left no step can be paid for, so the marks below can't mean that something is
    // affordable. They must come from the choice that is still open.
    ASSERT_EQ(owned(Gold), 0);
    // Looked for before goHome, on the screen that the restart leads to.
    EXPECT_TRUE(player.sees("buildTip"));
    goHome();
    EXPECT_TRUE(player.sees("taskBtn/red"));

    player.tap("LayerHome/taskBtn");
    player.waitFor("SelectDecoratePanel")->get<SelectDecoratePanel>()->OnConfirmClick();
    game.wait(1.5);
    EXPECT_FALSE(player.sees("taskBtn/red"));
    EXPECT_EQ(owned(Star), 2);
}

TEST_F(Building, QuittingAsTheLastStepIsConfirmedKeepsTheRoomsRewardAndTheNextRoom) {
    startWithGold(100);
    finishSteps(3);
    goHome();
    payFirstStep();
    player.waitFor("SelectDecoratePanel")->get<SelectDecoratePanel>()->OnConfirmClick();
    // No time passes between the confirmation and the quit. Stars, gems, the end of the room and
    // the move to the next one must all be found after the restart.
    game.restart();
    game.wait(3);
    EXPECT_EQ(owned(Gems), 107);
    EXPECT_EQ(owned(Star), 2);
    EXPECT_TRUE(room(1)->finish);
    goHome();
    EXPECT_EQ(player.textOf("AncientPanel/nameTxt"), "Bakery Kitchen");
}

TEST_F(Building, AGemOptionIsBoughtAndBuiltInOnePress) {
    offerThirdOption(2, 50);
    startWithGold(300);
    // One gem short of the price of 50, so the first confirmation must take nothing and leave the
    // step open.
    player.setItem(Gems, 49);
    goHome();
    payFirstStep();
    choose(2);
    confirm();
    EXPECT_EQ(owned(Gems), 49);
    EXPECT_TRUE(room()->finishSteps.empty());

    while (!GUIManager::popIsEmpty()) GUIManager::popLayers().back()->ForceClose();
    // Now 60 - 50 = 10 gems remain. The option is not chosen again, so the selection must have
    // outlasted the failed purchase and the closing of the popups.
    player.setItem(Gems, 60);
    confirm();
    EXPECT_EQ(owned(Gems), 10);
    EXPECT_EQ(room()->GetSelectDecorateIndex(1), 2);
    EXPECT_TRUE(room()->IsHasDecorateId(10103));
}

TEST_F(Building, AnAdOptionNeedsTheWholeAdAndASecondPress) {
    offerThirdOption(1, 0);
    startWithGold(300);
    goHome();
    payFirstStep();
    choose(2);
    // The second pass begins by looking for the price again, which proves that the ad closed early
    // unlocked nothing. After the full ad the price is gone, yet the step is still unfinished:
    // watching unlocks the option, and only the next press builds it.
    for (const auto script : {LocalAds::Script::CloseEarly, LocalAds::Script::Watch}) {
        EXPECT_TRUE(player.sees("_priceBox"));
        game.vendors.ads.script = script;
        confirm();
        game.wait(2);
        EXPECT_TRUE(room()->finishSteps.empty());
    }
    EXPECT_FALSE(player.sees("_priceBox"));
    confirm();
    EXPECT_EQ(room()->GetSelectDecorateIndex(1), 2);
}

TEST_F(Building, AnOptionOutOfSeasonShowsOnlyOnceItIsOwned) {
    offerThirdOption(4, 0, "");
    startWithGold(300);
    goHome();
    payFirstStep();
    // Step 1 lists three decorations, but 10103 is held back until it is unlocked. The panel is
    // open while that happens and must show the new option without being opened again.
    EXPECT_EQ(player.findAll("SelectDecoratePanel/option").size(), 2u);
    DecorateManager::Instance().UnlockSpecialDecorate(10103);
    EXPECT_EQ(player.findAll("SelectDecoratePanel/option").size(), 3u);
}

TEST_F(Building, AStepWithoutDecorationsIsFinishedAtOnce) {
    replaceSteps("");
    startWithGold(300);
    goHome();
    // Nothing is chosen or confirmed after this: the payment alone must finish the step, pay its
    // stars and bring the home buttons back.
    payFirstStep();
    game.wait(1.5);
    EXPECT_THAT(room()->finishSteps, ElementsAre(1));
    EXPECT_EQ(owned(Star), 2);
    EXPECT_FALSE(player.sees("SelectDecoratePanel"));
    EXPECT_TRUE(player.sees("LayerHome/playBtn"));
}

TEST_F(Building, ARoomWithoutArtCanStillBeBuilt) {
    // Room 77 is the only room in the table and has a single step, so its first step is also its
    // last and no other room can follow.
    TestTables::replace("cf_ancients",
                        R"([{"id": 77, "name": "RoomName1", "startStep": 1, "maxGroup": 1, "maxStep": 1}])");
    TestTables::replace("cf_ancient_step", R"([{"ancientId": 77, "step": 1, "name": "RoomStep1_1", "group": 1,
        "nextGroup": -1, "exp": 2, "costGold": 100, "selectDecorateList": "770101"}])");
    startWithGold(300);
    goHome();
    payFirstStep();
    // Nothing was chosen before, so the confirmation builds the option that is selected as the
    // panel opens.
    confirm();
    game.wait(4);
    EXPECT_EQ(owned(Star), 2);
    EXPECT_FALSE(player.sees("LoadingPanel"));
    // With no next room there is nothing to announce, and the task list must say that all is
    // finished instead of showing rows.
    EXPECT_FALSE(player.sees("NewArea"));
    player.tap("LayerHome/taskBtn");
    player.waitFor("AreasTaskPanel/finishText");
}

TEST_F(Building, TheLastStepPaysReplaysAndOpensTheNextRoom) {
    startWithGold(300);
    finishSteps(3);
    goHome();
    payFirstStep();
    confirm();
    // The finished room gets its close button first, and only then does the announcement of the
    // next room come.
    player.waitFor("AncientPanel/closeBtn");
    player.waitFor("NewArea/_UnlockBtn");
    game.wait(0.5);
    EXPECT_EQ(player.textOf("NewArea/_TitleTest"), "Bakery Kitchen");
    player.tap("NewArea/_UnlockBtn");
    game.wait(2);
    // The new room must take the place of the old one, not open on top of it.
    EXPECT_EQ(player.findAll("AncientPanel").size(), 1u);
    EXPECT_EQ(player.textOf("AncientPanel/nameTxt"), "Bakery Kitchen");

    // Asks for the reward a second time. The gems must stay at 107 and not become 114.
    DecorateManager::Instance().GrantFinishRoomReward(*room());
    game.wait(2);
    EXPECT_EQ(owned(Gems), 107);
    EXPECT_EQ(owned(Star), 2);
}

TEST_F(Building, AFinishRewardThatTheServerMissedIsPaidLater) {
    startWithGold(300);
    finishSteps(3);
    goHome();
    payFirstStep();
    // The step is already paid here, so what the stopped server misses is only what follows the
    // confirmation. The gems therefore stay at 100 until a restart finds the server running again.
    game.server().stop();
    confirm();
    game.wait(3);
    ASSERT_EQ(owned(Gems), 100);
    game.server().start();
    game.restart();
    game.wait(3);
    EXPECT_EQ(owned(Gems), 107);
}

TEST_F(Building, AFinishedRoomCanBeRestyledForFree) {
    startWithGold(300);
    finishSteps(4);
    goHome();
    player.tap("LayerHome/areasBtn");
    game.wait(0.5);
    // Scrolls the list, so that the row with the view button comes within reach.
    player.wheel(player.pointOf("AreasPanel/list"), 20);
    player.tap("AreasPanel/_ViewBtn");
    player.tap(player.waitFor("AncientPanel/_reselectBtn"));

    // The number is the step. Option 1 of step 4 is only previewed, and closing the panel must put
    // back 1/4_1, the option 0 that finishSteps chose.
    player.tap("ReselectParent/4");
    choose(1);
    player.tap("SelectDecoratePanel/_closeButton");
    game.wait(1);
    EXPECT_TRUE(stands("1/4_1", 4));

    player.tap("ReselectParent/2");
    choose(1);
    // Step 2 is confirmed, so its new option must survive the restart, while step 4 still has
    // option 0. Restyling takes no gold and pays no stars.
    confirm();
    game.wait(1);
    EXPECT_TRUE(stands("1/2_2", 2));
    game.restart();
    EXPECT_EQ(room()->GetSelectDecorateIndex(2), 1);
    EXPECT_EQ(room()->GetSelectDecorateIndex(4), 0);
    EXPECT_EQ(owned(Gold), 300);
    EXPECT_EQ(owned(Star), 0);
}

TEST_F(Building, ARewardDecorationAddsAStepToAFinishedRoom) {
    startWithGold(300);
    finishSteps(4);
    goHome();
    // The number 11101 reads as room 1, step 11, option 01. No nextGroup leads to step 11, so
    // owning one of its decorations is what opens it.
    DB::User().changeItemsByRewards({RewardData().setDecorate(11101)});
    GameAncient::showOneAncient(BattleType::battle, 1, false, false);
    player.waitFor("AncientPanel/_taskBtn");
    // Paid from the room's own task button. The step costs 10 gold and brings 5 stars.
    payFirstStep("AncientPanel/_taskBtn");
    confirm();
    game.wait(2);
    EXPECT_EQ(owned(Star), 5);
    EXPECT_TRUE(stands("1/11_1", 11));
    // The extra step changes no percentage, and with it built the room has nothing left to offer.
    EXPECT_EQ(player.textOf("AncientPanel/proTxt"), "100%");
    EXPECT_FALSE(player.sees("AncientPanel/_taskBtn"));
    player.tap("AncientPanel/closeBtn");
    player.tap("LayerHome/playBtn");
}

TEST_F(Building, TheArtOfARoomIsReleasedWhenItIsLeft) {
    startWithGold(0);
    finishSteps(4);
    goHome();
    GameAncient::showOneAncient(BattleType::battle, 1, false, false);
    player.waitFor("AncientPanel/_reselectBtn");
    // A weak pointer does not keep the sprite alive. That it has not expired on the next line
    // shows that the game itself holds the picture, and that it has at the end shows that nothing
    // still does.
    const std::weak_ptr wall = Resources::sprite("Rooms/1/2_1");
    ASSERT_FALSE(wall.expired());
    player.tap("AncientPanel/closeBtn");
    game.wait(2);
    EXPECT_TRUE(wall.expired());
}

// Home holds the rooms' pictures that its list shows first, and each visit home loads them anew once the cache has
// been swept since the last: none may outlast both.
TEST_F(Building, TheRoomListsPicturesAreReleasedOnceHomeAndTheListAreLeft) {
    startWithGold(0);
    goHome();
    player.tap("LayerHome/areasBtn");
    game.wait(1);
    // Finds the row of room 2 by its name and goes up to the item, then down to its picture.
    const std::weak_ptr shown = player.at("AreasPanel/=Bakery Kitchen")
                                    ->getInParents<AreasItem>()
                                    ->node()
                                    ->findBelow("_AreasImage")
                                    ->get<Image>()
                                    ->sprite();
    ASSERT_FALSE(shown.expired());
    // Both holders go, first the list and then home, before the cache is swept. With either of
    // them still there the picture could rightly live on.
    player.back();
    player.tap("LayerHome/playBtn");
    game.wait(1);
    AbLoadManager::ins().cleanCache();
    game.wait(1);
    EXPECT_TRUE(shown.expired());
}

// Home holds the pictures of the rooms that its list shows as it opens ready on the atlas's pages, at the size that
// their rows draw them and grey where the room is locked, so that the list's first frames neither wait for them nor
// send them: the current room, and the next, which is locked.
TEST_F(Building, TheRoomListFindsThePicturesOfItsFirstRowsOnThePages) {
    startWithGold(0);
    restAtHome();
    player.tap("LayerHome/areasBtn");
    // Looked up at once and not waited for, since waiting would let frames run that load what is
    // missing.
    const Ref<Node> panel = player.find("AreasPanel");
    ASSERT_TRUE(panel);
    // Before its first frame is drawn, which would ask for what it finds missing.
    EXPECT_EQ(expectOnThePagesAsDrawn(*panel, {"_AreasImage"}), 2);
}

// So does it hold the rest of what the list's first frame draws, so that the frame leaves out none of it: the tabs'
// icons, the padlock over a locked room, what the boxes are drawn from, and the glyphs of the rooms' names.
TEST_F(Building, TheRoomListsFirstFrameLeavesNothingOut) {
    startWithGold(0);
    drawFramesWithTimeAhead(1);
    goHome();
    restWithTimeAhead(40);
    player.tap("LayerHome/areasBtn");
    const Ref<Node> panel = player.find("AreasPanel");
    ASSERT_TRUE(panel);
    EXPECT_GE(expectOnThePagesAsDrawn(*panel, {"icon", "Image"}), 3);
    // Draws a single frame by hand, after which the painter tells whether it had to leave anything
    // out.
    player.window().draw();
    EXPECT_TRUE(Painter::active()->isComplete());
}

}  // namespace

namespace {

// The step costs 100 and the player has 30, so 70 are missing. The press must take nothing.
TEST_F(Building, AStepThatCannotBePaidYetSaysHowMuchGoldIsMissing) {
    startWithGold(30);
    goHome();
    player.tap("LayerHome/taskBtn");
    game.wait(1.5);
    player.tap("AreasTaskPanel/buildBtn[0]");
    game.wait(0.3);
    EXPECT_TRUE(player.reads("70 more gold"));
    EXPECT_EQ(owned(Gold), 30);
}

}  // namespace
