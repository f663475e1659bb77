/*
 * Helpers for tests that play the game through its window, in two groups: moving between board and
 * home, and drawing frames with idle time before them. restAtHome() joins the two. The idle time
 * goes to Ahead::work(), which prepares pictures and glyphs, so a test can tell what was ready
 * before a first frame.
 */
#include "support/PlayTest.h"

#include "board/live/GBattle.h"
#include "data/DB.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/Painter.h"
#include "platform/render/Window.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "shell/ui/GUIManager.h"
#include "support/OwnDisplay.h"

#include <thread>

GBattle& PlayTest::board() {
    // Needs an active board; there is no check for null.
    return *GBattle::ActiveBattle();
}

int PlayTest::owned(MyItemType kind) {
    return DB::User().getItem(kind);
}

bool PlayTest::awaitLogin() {
    const bool loggedIn = game.waitUntil([] { return DB::Account().IsLogin(); });
    game.wait(0.5);
    return loggedIn;
}

void PlayTest::goHome() {
    player.back();
    player.waitFor("LayerHome");
    game.wait(0.5);
}

void PlayTest::dismissPops() {
    game.wait(1);
    GUIManager::RemoveAllAutoPop();
    for (const auto& pop : GUIManager::popLayers()) pop->ForceClose();
    game.frames(2);
}

void PlayTest::restAtHome() {
    drawFramesWithTimeAhead(1);
    // Pops are cleared on the board first, where one would take the back key, and again at home,
    // where others may open.
    dismissPops();
    goHome();
    dismissPops();
    restWithTimeAhead(40);
}

Ref<Node> PlayTest::tapForTheFirstFrameOf(std::string_view button, std::string_view screen) {
    player.tap(button);
    game.frames();
    player.window().draw();
    // Looks without waiting, as a wait would run further frames.
    return player.find(screen);
}

void PlayTest::drawFramesWithTimeAhead(int frames, std::chrono::milliseconds between) {
    Window& window = player.window();
    for (int frame = 0; frame < frames; ++frame) {
        // The deadline is set before the work: if that takes 5 of the 16 ms, the sleep is 11. Work
        // that overruns leaves no sleep.
        const auto due = Ahead::Clock::now() + between;
        Ahead::work(due);
        std::this_thread::sleep_until(due);
        game.frames();
        window.draw();
    }
}

void PlayTest::restWithTimeAhead(int frames) {
    drawFramesWithTimeAhead(frames);
    const auto hasWorkAhead = [] {
        Painter* const painter = Painter::active();
        GlyphCache* const glyphs = GlyphCache::drawing();
        if (glyphs) glyphs->collect();
        return !Ahead::isEmpty() || (painter && painter->hasWorkAhead()) || (glyphs && glyphs->jobsAhead() > 0);
    };
    // Some ten seconds more at most, for work that never runs out, such as a picture held that finds no room.
    for (int more = 0; more < 600 && hasWorkAhead(); ++more) drawFramesWithTimeAhead(1);
}

Ref<Node> PlayTest::kitPageInAWindow(OwnDisplay& own, std::optional<Window>& window, int width, int height) {
    // Comes before the window is made, as the display is chosen when SDL opens its video.
    own.openWindowsHere();
    game.startBare();
    const Ref<Node> page = Resources::screen("Lab/KitPage")->instantiate();
    window.emplace(Window::Options{.title = "Kestrova", .width = width, .height = height});
    while (!window->canDraw()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return page;
}

int PlayTest::expectOnThePagesAsDrawn(const Node& shown, std::initializer_list<std::string_view> names) {
    int pictures = 0;
    for (const Ref<Image>& image : shown.getAllInChildren<Image>()) {
        const std::string_view name = image->node()->name();
        // Images without a sprite are neither checked nor counted, so a result of 0 means that
        // nothing was tested.
        if (std::ranges::find(names, name) == names.end() || !image->sprite()) continue;
        const Vec2 drawn = image->sizeDrawnIn(image->node()->size());
        EXPECT_TRUE(Painter::active()->isOnThePages(*image->sprite(), drawn, image->gray()))
            << name << ": " << image->sprite()->name << " drawn " << drawn.x << " by " << drawn.y
            << (image->gray() == Gray::None ? "" : " grey");
        ++pictures;
    }
    return pictures;
}
