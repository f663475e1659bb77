#include <SDL.h>

#include <thread>

#include "platform/render/Window.h"
#include "platform/scene/Input.h"
#include "support/PlayTest.h"

namespace {

// A window with no display, its events sent as the system would send them.
class WindowInputTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        game.startBare();
        window.emplace(Window::Options{.title = "Kestrova", .width = 360, .height = 640, .offscreen = true});
        while (!window->canDraw()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        window->pollEvents();
        game.frames();
    }

    static void send(Uint32 type, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = 100;
            event.button.y = 200;
        }
        if (type == SDL_MOUSEMOTION) event.motion.x = 120;
        if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.repeat = repeat ? 1 : 0;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    std::optional<Window> window;
};

// While the loop waits at full pace for its slot, a press, a release or a key ends the wait, as the frame that answers
// a tap should begin at once; the pointer's moves and a held key's repeats do not. What came is taken in either way.
TEST_F(WindowInputTest, ATouchEndsTheWaitForTheSlotAndAMoveDoesNot) {
    const struct {
        const char* what;
        Uint32 type;
        bool repeat;
        bool ends;
    } cases[] = {
        {"a press", SDL_MOUSEBUTTONDOWN, false, true}, {"a release", SDL_MOUSEBUTTONUP, false, true},
        {"a key", SDL_KEYDOWN, false, true},           {"a key held down", SDL_KEYDOWN, true, false},
        {"a move", SDL_MOUSEMOTION, false, false},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.what);
        send(given.type, given.repeat);
        // Long enough never to run out where a touch came; short where none did.
        EXPECT_EQ(window->awaitTouch(given.ends ? 5.f : 0.05f), given.ends);
        EXPECT_EQ(Input::hasWaiting(), given.type != SDL_KEYDOWN || !given.repeat);
        game.frames();
    }
}

// What happens to the window while the loop waits for a touch reaches the loop with its next look at the events.
TEST_F(WindowInputTest, AWindowsEventTakenWhileWaitingIsToldNext) {
    send(SDL_QUIT);
    send(SDL_MOUSEBUTTONUP);
    ASSERT_TRUE(window->awaitTouch(5.f));
    const std::vector<Window::Event> events = window->pollEvents();
    EXPECT_THAT(events, testing::Contains(Window::Event::Close));
    EXPECT_TRUE(window->pollEvents().empty());
}

// A canvas point tapped where the window says it stands reaches the game at that point, as the bench taps the controls
// that the game tells from outside.
TEST_F(WindowInputTest, APointOfTheCanvasIsPressedWhereTheWindowPlacesIt) {
    for (const Vec2 point : {Vec2(0, 0), Vec2(-300, 500), Vec2(250, -610)}) {
        SCOPED_TRACE(fmt::format("{} {}", point.x, point.y));
        const Vec2 inWindow = window->pointOf(point);
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<int>(std::lround(inWindow.x));
        event.motion.y = static_cast<int>(std::lround(inWindow.y));
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        window->pollEvents();
        game.frames();
        // A pixel of this window is two units of the canvas.
        EXPECT_NEAR(Input::pointerPosition().x, point.x, 2);
        EXPECT_NEAR(Input::pointerPosition().y, point.y, 2);
    }
}

}  // namespace
