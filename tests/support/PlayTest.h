#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "lab/play/Player.h"
#include "platform/render/Painter.h"
#include "platform/render/Window.h"
#include "shell/ui/GUIManager.h"
#include "support/BareTest.h"
#include "support/TestTables.h"

class GBattle;
class OwnDisplay;

// A game that is not yet started, and somebody to play it: begin with `player.startSeasoned()` or `game.start()`.
class PlayTest : public BareTest {
protected:
    // Daily events and generator quests open by themselves and pop over the board from the first levels: a test that
    // is not about them keeps them closed, and one that is gives them rows and levels of its own.
    PlayTest() {
        TestTables::setConstants(R"({"dailyEventOpenLevel": 999})");
        TestTables::replace("cf_creatorGet", "[]");
    }
    void SetUp() override {}

    static GBattle& board();
    static int owned(MyItemType kind);
    static int gold() { return owned(MyItemType::Gold); }
    static int gems() { return owned(MyItemType::Gems); }
    static int energy() { return owned(MyItemType::Energy); }

    // Waits for the guest to log in and for the requests that follow. False if the login does not come.
    bool awaitLogin();
    // From a board, by the back key.
    void goHome();
    // Lets flights land, then puts aside the dialogs waiting to open and closes those on screen.
    void dismissPops();
    // From a board to home with no dialog over it, shown a while with time ahead, as a player comes to a button there
    // whose screen home holds ready.
    void restAtHome();
    // Taps a button and draws the first frame of the screen that it opens, with nothing done after it that would put
    // what that frame asked for on the pages. The screen, if it opened.
    Ref<Node> tapForTheFirstFrameOf(std::string_view button, std::string_view screen);
    // Frames drawn in the window with that much time before each, which goes to the work done ahead, in time as the
    // player meets it, as the game's loop leaves it.
    void drawFramesWithTimeAhead(int frames, std::chrono::milliseconds between = std::chrono::milliseconds(16));
    // The same, at least that many frames, and then as many more as it takes the work ahead to run out, as it does on a
    // player's screen left a while: on a loaded machine the picture threads take longer over it.
    void restWithTimeAhead(int frames);
    // Expects each image of one of those names under the node that shows a picture, such as those of a screen just
    // opened, to have it on the atlas's pages at the size that the image draws it, where the frame that first draws it
    // finds it, greyed where the image greys it. Returns how many there are.
    static int expectOnThePagesAsDrawn(const Node& shown, std::initializer_list<std::string_view> names);
    // On that display, a bare game showing the kit's page, a busy screen, and a window of that size made in `window`,
    // once it can draw. The page.
    Ref<Node> kitPageInAWindow(OwnDisplay& own, std::optional<Window>& window, int width, int height);
    // Opens the dialog over the board and then at home, each time after a rest with time ahead, and expects its first
    // frame to leave nothing out; `alsoExpect` looks at it there, before it is taken away.
    template <class Dialog>
    void expectItsFirstFrameWholeOverTheBoardAndAtHome(const std::function<void(const char* where)>& alsoExpect = {}) {
        for (const bool atHome : {false, true}) {
            const char* const where = atHome ? "at home" : "over the board";
            if (atHome) restAtHome();
            restWithTimeAhead(40);
            GUIManager::addPop<Dialog>();
            game.frames();
            player.window().draw();
            EXPECT_TRUE(Painter::active()->isComplete()) << where;
            if (alsoExpect) alsoExpect(where);
            GUIManager::findRemove<Dialog>();
        }
    }

    Player player{game};
};
