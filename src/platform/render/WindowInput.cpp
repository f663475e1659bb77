/*
 * Takes SDL's events from the queue, hands the player's input to `Input` in canvas coordinates and
 * turns window events into `Window::Event` values. Each event taken passes through `feedInput` and
 * then `windowEvent`, which also drops or marks for redrawing what the event has spoilt.
 * `pollEvents` empties the queue; `awaitTouch` handles events while it waits and sets the window's
 * own aside in `eventsTaken` for the next `pollEvents`. Until the driver is ready, none of the
 * three waiting and polling calls touches the queue.
 */
#include "platform/render/WindowParts.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <utility>

#include "platform/scene/Input.h"
#include "platform/scene/Viewport.h"

namespace {

// A press or a release, of a button, a finger or a key, that the player made anew.
bool isTouch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.repeat == 0;
        default: return false;
    }
}

// Keys that no player needs: Escape goes back, and Return and Space are typed.
bool isDeveloperKey(SDL_Keycode key) {
    return key == SDLK_F12 || key == SDLK_PAUSE || key == SDLK_MENU || key == SDLK_APPLICATION;
}

}  // namespace

// Scales points to pixels, moves the origin to the middle of the window and turns y upwards. With
// 2 pixels a point, a window of 800 by 1600 pixels and 2 pixels a unit, the point (300, 200)
// becomes (600, 400), then (200, -400), then (100, 200).
Vec2 Window::Parts::toCanvas(int x, int y) const {
    return (Vec2(x, y) * pixelsPerPoint - pixels / 2.f) * Vec2(1, -1) / Viewport::pixelsPerUnit();
}

Vec2 Window::pointOf(Vec2 canvasPoint) const {
    return (canvasPoint * Viewport::pixelsPerUnit() * Vec2(1, -1) + parts->pixels / 2.f) / parts->pixelsPerPoint;
}

void Window::Parts::feedInput(const SDL_Event& event) {
    // SDL numbers its events by kind, so this range takes in keys, text, mouse and touch but not
    // window events. Mere pointer movement therefore also puts off `isAtRest`.
    if (event.type >= SDL_KEYDOWN && event.type < SDL_CLIPBOARDUPDATE) lastInput = SDL_GetTicks64();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) Input::press(toCanvas(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) Input::release(toCanvas(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION: Input::move(toCanvas(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEWHEEL:
            Input::wheel(toCanvas(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY - event.wheel.preciseX);
            break;
        case SDL_TEXTINPUT: Input::type(event.text.text); break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) Input::key(Key::Back);
            if (event.key.keysym.sym == SDLK_RETURN && !event.key.repeat) Input::key(Key::Enter);
            // Unlike the keys around it, a held Backspace repeats, so that it goes on deleting.
            if (event.key.keysym.sym == SDLK_BACKSPACE) Input::key(Key::Backspace);
            if (isDeveloperKey(event.key.keysym.sym) && !event.key.repeat) Input::key(Key::Developer);
            break;
        default: break;
    }
}

std::optional<Window::Event> Window::Parts::windowEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return Event::Close;
    // A lost device takes its textures with it, so both the atlas and the kept frame start afresh.
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        atlas->clear();
        kept.release();
        KeptFrame::warmUp(renderer.get());
        kept.copyScreenOnCard(prepareScreenCopies(renderer.get()));
    }
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) softStrips.clear();
    if (event.type == SDL_RENDER_TARGETS_RESET) kept.forget();
    if (event.type != SDL_WINDOWEVENT) return std::nullopt;
    // Otherwise `draw` would return early while the scene's revision stays the same, and
    // `showsWhole` has the next frame cover the whole screen even if nothing in it changed.
    drawnRevision.reset();
    showsWhole = true;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: measure(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!std::exchange(minimised, true)) return Event::Minimised;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Maximising can also end a minimised state; without one before it, neither event is
            // reported.
            if (std::exchange(minimised, false)) return Event::Restored;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Event::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST: return Event::FocusLost;
        default: break;
    }
    return std::nullopt;
}

std::vector<Window::Event> Window::pollEvents(float patience) {
    std::vector<Event> events = std::exchange(parts->eventsTaken, {});
    // What happens meanwhile waits for the next call.
    if (!parts->isReady()) return events;
    parts->ready();
    // Given no event to fill, SDL leaves the one that ended the wait in the queue for the loop
    // below.
    if (patience > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(patience * 1000));
    for (SDL_Event event; SDL_PollEvent(&event);) {
        parts->feedInput(event);
        if (const auto happened = parts->windowEvent(event)) events.push_back(*happened);
    }
    return events;
}

bool Window::awaitEvent(float seconds) {
    // Rounded up, so that a wait of 0.4 ms becomes 1 ms instead of none.
    const auto milliseconds = static_cast<int>(std::ceil(seconds * 1000));
    // Until the driver is ready, nothing but its thread touches the window.
    if (!parts->isReady()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return false;
    }
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

bool Window::awaitTouch(float seconds) {
    // A fixed deadline, so that events handled on the way do not lengthen the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    if (!parts->isReady()) {
        std::this_thread::sleep_until(until);
        return false;
    }
    parts->ready();
    for (SDL_Event event;;) {
        // Whole milliseconds, the last part of one slept apart, so that the frame is not late for its slot.
        const auto left = std::chrono::floor<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || SDL_WaitEventTimeout(&event, static_cast<int>(left.count())) != 1) break;
        parts->feedInput(event);
        if (const auto happened = parts->windowEvent(event)) parts->eventsTaken.push_back(*happened);
        if (isTouch(event)) return true;
    }
    std::this_thread::sleep_until(until);
    return false;
}
