/*
 * Exercises the dialogs and the queue that brings them up by themselves. Pops added with addPop
 * open at once, while those from addAutoPop wait until no other is open, both switches are on and
 * their own conditions hold. Callbacks append to heard, which so records what happened and in
 * which order. Times are checked on either side of an animation's end, so changing a duration in
 * the game can fail several tests here.
 */
#include "data/DB.h"
#include "data/player/Account.h"
#include "lab/play/Player.h"
#include "platform/scene/Scene.h"
#include "shell/GameManager.h"
#include "shell/dialogs/PopOk.h"
#include "shell/dialogs/RenamePop.h"
#include "shell/dialogs/TalkTip.h"
#include "shell/dialogs/WaitingPop.h"
#include "shell/ui/GUIManager.h"
#include "support/StageTest.h"

using testing::ElementsAre;

namespace {

// In seconds, a little longer than a panel's entrance or exit takes.
constexpr double afterAnimation = 0.4;

class PopTest : public StageTest {
protected:
    // Its name is its message, and is noted when it has closed.
    Ref<PopOk> queue(const std::string& name) {
        const auto pop = GUIManager::addAutoPop<PopOk>([this, name] { heard += name; });
        pop->show(name);
        return pop;
    }
    // Opens a question with two callbacks: the first notes the answer, the second follows it with
    // the same answer. Tapping OK thus gives "yes wasOk".
    Ref<PopOk> ask() {
        const auto pop = GUIManager::addPop<PopOk>();
        pop->showAsk(
            "?", [this](bool yes) { heard += yes ? "yes " : "no "; },
            [this](bool yes) { heard += yes ? "wasOk" : "notOk"; });
        return pop;
    }

    Player player{game};
    std::string heard;
};

TEST_F(PopTest, APanelFadesInAndRisesIntoPlace) {
    const Ref<Node> panel = ask()->node()->at("Image");
    EXPECT_EQ(panel->localPosition().y, -200);
    EXPECT_EQ(panel->alpha(), 0);
    game.wait(0.25);
    // Above its place: the panel overshoots on its way from -200 and settles back to 0 by 0.37
    // seconds.
    EXPECT_GT(panel->localPosition().y, 0);
    game.wait(0.12);
    EXPECT_EQ(panel->localPosition().y, 0);
    EXPECT_EQ(panel->alpha(), 1);
    EXPECT_THAT(game.audio.sounds, ElementsAre("SFX_Generic_Popup_Open"));
}

TEST_F(PopTest, QueuedPopsComeUpOneByOneAfterTheExitOfTheLast) {
    const auto open = ask();
    const auto first = queue("1"), second = queue("2");
    game.wait(1);
    EXPECT_FALSE(GUIManager::IsCanAutoPop());
    EXPECT_FALSE(player.sees("=1"));

    open->close();
    // The question is still on its way out, and the queue must wait for the end of that, not just
    // for the call to close.
    game.wait(0.3);
    EXPECT_FALSE(player.sees("=1"));
    // The first 0.1 seconds end the exit, the rest is the entrance of the next pop.
    game.wait(0.1 + afterAnimation);
    EXPECT_TRUE(player.sees("=1"));
    EXPECT_FALSE(player.sees("=2"));
    EXPECT_EQ(first->node()->at("Image")->localPosition().y, 0);

    player.tap("okBtn");
    game.wait(afterAnimation);
    EXPECT_FALSE(first);
    EXPECT_THAT(GUIManager::popLayers(), ElementsAre(second));
}

// Pops 1 to 3 each have a reason not to show: an agent that says no, a need for server time that
// is not there, and another scene. They are closed in turn, so heard reads "no" from the agent's
// answer and then "123". An agent that throws does not hold its pop back: 4 comes up.
TEST_F(PopTest, TheQueueWaitsForBothSwitchesAndPassesOverRefusedPops) {
    GUIManager::SetAutoPopState(false);
    GUIManager::SetAutoPopStateWithGuide(false);
    queue("1")->registerCanPopAgent([] { return false; }, [this](bool answer) { heard += answer ? "yes" : "no"; });
    queue("2")->needServerTime = true;
    queue("3")->showScene = SceneTypes::battle;
    queue("4")->registerCanPopAgent([]() -> bool { checked::fail("broken agent"); });
    // Announced before the frames that run the agent, or its failure would fail the test.
    expectFailure("broken agent");

    GUIManager::SetAutoPopState(true);
    game.frames(3);
    // One switch alone releases nothing: all four are still queued.
    EXPECT_EQ(GUIManager::getAutoPopLayer(), 4);
    GUIManager::SetAutoPopStateWithGuide(true);
    game.wait(afterAnimation);
    EXPECT_EQ(heard, "no123");
    EXPECT_TRUE(player.sees("=4"));
}

TEST_F(PopTest, TrimmingClosesTheNewestBeyondTheLimit) {
    // Each limit with the names closed, in order. A limit of 2 closes 3; a limit of 1 closes 3 and
    // then 2. Zero leaves none and closes 1 ahead of the others, while -1 gives the same as 1.
    const std::pair<int, const char*> cases[] = {{0, "132"}, {-1, "32"}, {1, "32"}, {2, "3"}, {3, ""}};
    for (const auto& [limit, closed] : cases) {
        restart();
        for (const char* name : {"1", "2", "3"}) queue(name);
        GUIManager::addPop<PopOk>();
        // Drops what the restart and the earlier cases noted. No frame runs before the check, so
        // the closings are noted within the call itself.
        heard.clear();
        GUIManager::removeMoreAutoPopLayer(limit);
        EXPECT_EQ(heard, closed) << limit;
    }
}

TEST_F(PopTest, PopsAreFoundAndRemovedByClassAndTheQueueIsClearedSilently) {
    GUIManager::addPop<RenamePop>();
    const auto older = queue("1");
    queue("2");
    // findPop does not look into the queue, but findRemove does, and it takes the newest, 2, whose
    // closing is noted. Clearing the queue then destroys 1 without calling its callback.
    EXPECT_FALSE(GUIManager::findPop<PopOk>());
    EXPECT_TRUE(GUIManager::findRemove<PopOk>());
    GUIManager::RemoveAllAutoPop();
    EXPECT_TRUE(GUIManager::findRemove<RenamePop>());
    game.wait(afterAnimation);
    EXPECT_EQ(heard, "2");
    EXPECT_FALSE(older);
    EXPECT_TRUE(GUIManager::IsCanAutoPop());
}

TEST_F(PopTest, APopClosedBeforeItsFirstFrameNeverSetsUp) {
    const auto pop = queue("1");
    pop->close();
    game.frames(2);
    // A second close changes nothing: the closing is noted once, and no opening sound is heard.
    pop->close();
    game.wait(afterAnimation);
    EXPECT_EQ(heard, "1");
    EXPECT_THAT(game.audio.sounds, ElementsAre("SFX_Generic_Popup_Close"));
}

TEST_F(PopTest, AQueuedPopWithoutAnEntranceKeepsItsPlace) {
    const Ref<Node> pop = place(R"(<PopOk isOpenAnimation="false"><Node name="Image" at="0 90">
        <Text bind="msgTxt"/><MyButton bind="okBtn noBtn clsoeBtn"/></Node></PopOk>)");
    // Switched off before a frame has run. An entrance would have moved the panel to its starting
    // height of -200; without one, the 90 of the template must stand.
    pop->setActive(false);
    EXPECT_EQ(pop->at("Image")->localPosition().y, 90);
}

TEST_F(PopTest, AQuestionIsAnsweredOnceHoweverItIsTapped) {
    const std::pair<const char*, const char*> cases[] = {
        {"okBtn", "yes wasOk"}, {"noBtn", "no notOk"}, {"clsoeBtn", "no notOk"}};
    for (const auto& [button, expected] : cases) {
        heard.clear();
        ask();
        game.wait(afterAnimation);
        // Found before the first tap, while the dialog is still at rest. The two taps follow each
        // other without a pause, so the second meets a dialog that already has its answer.
        const Vec2 other = player.pointOf(std::string_view(button) == "okBtn" ? "noBtn" : "okBtn");
        tapAt(player.pointOf(button));
        tapAt(other);
        game.wait(afterAnimation);
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(PopTest, TheBackKeyAsksClosesItsQuestionAndQuitsOnOk) {
    GUIManager::checkSetup();
    // With the guide's switch off, the back key raises no question.
    GUIManager::SetAutoPopStateWithGuide(false);
    player.back();
    EXPECT_TRUE(GUIManager::popIsEmpty());

    GUIManager::SetAutoPopStateWithGuide(true);
    player.back();
    EXPECT_TRUE(player.reads("Leave the kitchen"));
    player.back();
    game.wait(afterAnimation);
    EXPECT_FALSE(player.sees("PopOk"));

    // A waiting pop does not swallow the back key: the question comes up while it stays, and OK
    // ends the game.
    GameManager::OpenWaiting(60);
    player.back();
    EXPECT_TRUE(GUIManager::findPop<WaitingPop>());
    player.tap("PopOk/okBtn");
    EXPECT_FALSE(game.isRunning());
}

TEST_F(PopTest, TheWaitingPopIsSharedRevealsItselfSlowlyAndEndsAtItsEarliestTime) {
    const Ref<Node> behind = place("<MyButton size='100'/>");
    GameManager::OpenWaiting(5, [this] { heard += 'a'; });
    // The waits add up to 0.4, 0.6 and 2 seconds. The spinner appears between the first two and
    // the mask before the third, but what lies behind is out of reach from the start.
    for (const auto& [wait, spinner, mask] : {std::tuple{0.4, false, false}, {0.2, true, false}, {1.4, true, true}}) {
        game.wait(wait);
        EXPECT_EQ(player.sees("WaitingPop/circle"), spinner);
        EXPECT_EQ(player.sees("WaitingPop/mask"), mask);
        EXPECT_FALSE(player.canTap(behind));
    }
    // Asked for at 2 seconds, this would last until 7, but the shared pop keeps its earlier end at
    // 5. At 5.1 it is gone, and the second callback has not been called.
    GameManager::OpenWaiting(5, [this] { heard += 'b'; });
    game.wait(3.1);
    EXPECT_EQ(heard, "a");
    EXPECT_TRUE(player.canTap(behind));

    GameManager::OpenWaiting(5);
    GameManager::CloseWaiting();
    // Closing with nothing open must do no harm.
    GameManager::CloseWaiting();
    game.frames();
    EXPECT_TRUE(player.canTap(behind));
}

TEST_F(PopTest, ANameIsTrimmedAndABlankOneIsNotStored) {
    for (const char* typed : {"  Ann ", "   "}) {
        GUIManager::addPop<RenamePop>();
        game.wait(afterAnimation);
        // The field opens with the present name in it, which has to be deleted first. The size is
        // read once, before the loop.
        for (size_t i = DB::Account().GetName().size(); i > 0; --i) player.key(Key::Backspace);
        player.type(typed);
        player.tap("okBtn");
        EXPECT_TRUE(GUIManager::popIsEmpty());
        // Reads the name back from the saved data. The second pass types only blanks and must find
        // "Ann" from the first.
        restart();
        EXPECT_EQ(DB::Account().GetName(), "Ann");
    }
}

TEST_F(PopTest, ATipIsReusedAndOnlyTheToastGoesByItself) {
    // Placed near the right edge, so that the bubble must be shifted to stay within x 360, and
    // long enough to need a height above 130.
    TalkTip::show({3.3f, 3}, "A reward with a description that needs several lines of the bubble");
    StoryTip::show(0, "first");
    game.wait(2);
    StoryTip::show(0, "Free");
    // An empty text is ignored: the toast still reads "Free".
    StoryTip::show(0, "");
    // The second text restarts the toast's time: 4.9 seconds after the first it is still there,
    // and 3.3 after the second it has gone.
    game.wait(2.9);
    EXPECT_EQ(player.findAll("StoryTip").size(), 1u);
    EXPECT_EQ(player.textOf("StoryTip"), "Free");
    game.wait(0.4);
    EXPECT_FALSE(player.sees("StoryTip"));

    const Rect bubble = player.at("TalkTip/bg")->canvasRect();
    EXPECT_GT(bubble.height(), 130);
    EXPECT_LE(bubble.max.x, 360);
    // The bubble has outlasted the toast and goes only now that it is tapped.
    player.tap("TalkTip/bg");
    game.wait(0.3);
    EXPECT_FALSE(player.sees("TalkTip"));
}

}  // namespace
