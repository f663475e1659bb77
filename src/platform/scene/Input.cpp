/*
 * Queues presses, moves, releases, wheel turns and keys as they are fed in, and on `deliver` turns
 * them in order into calls on the handlers of scene nodes. Pointer and wheel events are offered to
 * the overlay first. A press hit-tests the scene and stores a `Pointer` with the nearest nodes for
 * pressing and for dragging; moves and the release of the same id work on that entry, until `lift`
 * takes it out and decides whether it was a click. Questions such as `touchBeganThisFrame` read
 * the state that the last `deliver` left.
 */
#include "platform/scene/Input.h"

#include <set>

#include "platform/core/PerRun.h"
#include "platform/scene/SceneWalk.h"

namespace {

// A button shrinks under the finger, so a release this close to the press is a click wherever it lands.
constexpr float clickSlack = 12;

struct RawEvent {
    enum class Kind { Press, Move, Release, Wheel, Key, Text };

    Kind kind;
    Vec2 point{0};
    int pointerId = 0;
    float notches = 0;
    ::Key key = Key::Back;
    std::string text;
};

struct Pointer {
    PointerEvent event;
    // Null if nothing there takes presses, and again once a drag has begun, which is what keeps a
    // drag from ending in a click.
    Ref<Node> pressed;
    // May be another node than `pressed`, such as a list around a button, and moves up the tree
    // when a handler refuses the drag.
    Ref<Node> dragged;
    bool dragging = false;
    // Set at the first exit, so that `onPointerExit` comes once for a press even if the pointer
    // returns and leaves again.
    bool exited = false;
};

struct State {
    std::vector<RawEvent> queue;
    std::map<int, Pointer> pointers;
    Ref<Component> focus;
    Vec2 position{0};
    bool touchBegan = false;
    bool backPressed = false;
    bool developerKeyPressed = false;
    // The pointers that the overlay took.
    std::set<int> overlaid;
};
PerRun<State> state;
InputOverlay* overlay = nullptr;

template <class Handler>
Handler* handlerOn(const Ref<Node>& node) {
    if (!node) return nullptr;
    for (const auto& component : node->components()) {
        if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && component->isRunning()) return handler;
    }
    return nullptr;
}

template <class Handler>
Ref<Node> nearestWith(Ref<Node> node) {
    while (node && !handlerOn<Handler>(node)) node = node->parent();
    return node;
}

// Reaches every running handler on the node, not just the first. The node and the event are taken
// by value, so a hook that changes the stored pointers does not change what the next component
// gets.
template <class Handler>
void send(Ref<Node> node, void (Handler::*hook)(const PointerEvent&), PointerEvent event) {
    if (!node) return;
    for (const auto& component : node->components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->isRunning()) guarded([&] { (handler->*hook)(event); });
    }
}

// One ancestor whose mode is not `Normal` is enough to refuse; the recursion ends with true above
// the root.
bool takesInput(const Ref<Node>& node) {
    return !node || (node->inputMode() == InputMode::Normal && takesInput(node->parent()));
}

// Pressed at (100, 100) and now at (106, 108), the pointer is 10 away and still on it without a
// hit test; at (110, 110) it is about 14 away, and the node hit there must lead to the same press
// handler.
bool isStillOnPressed(const Pointer& pointer) {
    if (!pointer.pressed || !takesInput(pointer.pressed)) return false;
    return distance(pointer.event.position, pointer.event.pressPosition) <= clickSlack ||
           nearestWith<PressHandler>(Input::hitTest(pointer.event.position)) == pointer.pressed;
}

void lift(int pointerId, bool mayClick) {
    // Taken out of the map before any hook runs, so hooks find this pointer already gone from
    // `touchCount`, while `entry` keeps its data alive to the end.
    const auto entry = state->pointers.extract(pointerId);
    if (entry.empty()) return;
    const Pointer& pointer = entry.mapped();
    // Decided before `onPointerUp`, which may move, hide or disable what was pressed.
    const bool clicks = mayClick && isStillOnPressed(pointer);
    send(pointer.pressed, &PressHandler::onPointerUp, pointer.event);
    if (clicks) send(pointer.pressed, &PressHandler::onPointerClick, pointer.event);
    if (pointer.dragging) send(pointer.dragged, &DragHandler::onDragEnd, pointer.event);
}

void handlePress(const RawEvent& raw) {
    // An id that is still down, its release having been missed, ends its old press without a click
    // before the new one begins.
    lift(raw.pointerId, false);
    const Ref<Node> hit = Input::hitTest(raw.point);
    const Pointer pointer{
        {raw.pointerId, raw.point, Vec2(0), raw.point}, nearestWith<PressHandler>(hit), nearestWith<DragHandler>(hit)};
    state->pointers[raw.pointerId] = pointer;
    state->touchBegan = true;
    // Cleared before the hooks, so that a text field can take the focus in its `onPointerDown` and
    // keep it.
    state->focus = nullptr;
    send(pointer.pressed, &PressHandler::onPointerDown, pointer.event);
    send(pointer.dragged, &DragHandler::onPotentialDrag, pointer.event);
}

void beginDragIfFarEnough(Pointer& pointer) {
    const Vec2 way = pointer.event.position - pointer.event.pressPosition;
    // Climbs from handler to handler until one accepts. Each is measured against its own
    // threshold, and one not yet passed ends the climb until the next move. With a threshold of
    // 12, a way of (9, 12) is 15 long and gets asked. If all refuse, `dragged` becomes null and
    // the pointer remains a plain press.
    while (const DragHandler* handler = handlerOn<DragHandler>(pointer.dragged)) {
        if (length(way) <= handler->dragThreshold() || !takesInput(pointer.dragged)) return;
        if (handler->acceptsDrag(way)) {
            pointer.dragging = true;
            send(std::exchange(pointer.pressed, nullptr), &PressHandler::onPointerUp, pointer.event);
            send(pointer.dragged, &DragHandler::onDragStart, pointer.event);
            return;
        }
        pointer.dragged = nearestWith<DragHandler>(pointer.dragged->parent());
    }
}

void handleMove(const RawEvent& raw) {
    const auto entry = state->pointers.find(raw.pointerId);
    if (entry == state->pointers.end() || entry->second.event.position == raw.point) return;
    Pointer& pointer = entry->second;
    // `exchange` gives the old position while storing the new one: from x 10 to x 14 the delta is
    // 4.
    pointer.event.delta = raw.point - std::exchange(pointer.event.position, raw.point);
    if (!pointer.dragging) beginDragIfFarEnough(pointer);
    if (pointer.dragging) {
        send(pointer.dragged, &DragHandler::onDrag, pointer.event);
    } else if (pointer.pressed && !pointer.exited && !isStillOnPressed(pointer)) {
        pointer.exited = true;
        send(pointer.pressed, &PressHandler::onPointerExit, pointer.event);
    }
}

void handleKeyboard(const RawEvent& raw) {
    const Ref<Component> focus = Input::focus();
    auto* const handler = dynamic_cast<KeyHandler*>(focus.get());
    // Back and the developer key are only flagged and do not reach the focused handler; other keys
    // and text are dropped when nothing has the focus.
    if (raw.kind == RawEvent::Kind::Key && raw.key == Key::Back) {
        state->backPressed = true;
    } else if (raw.kind == RawEvent::Kind::Key && raw.key == Key::Developer) {
        state->developerKeyPressed = true;
    } else if (handler) {
        raw.kind == RawEvent::Kind::Key ? handler->onKey(raw.key) : handler->onText(raw.text);
    }
}

// Whether the overlay takes the event, as it does with a press that lands on it and with what follows such a press.
bool overlayTakes(const RawEvent& raw) {
    using Kind = RawEvent::Kind;
    const bool isPointer = raw.kind == Kind::Press || raw.kind == Kind::Move || raw.kind == Kind::Release;
    if (!isPointer) return false;
    auto& overlaid = state->overlaid;
    if (raw.kind == Kind::Press) {
        // Forgets an earlier press of this id whose release did not come, so that the new press is
        // judged afresh.
        overlaid.erase(raw.pointerId);
        if (!overlay || !overlay->takesPress(raw.point)) return false;
        // The scene may still hold this id from before; its press ends there without a click, so
        // that the two do not share a pointer.
        lift(raw.pointerId, false);
        overlaid.insert(raw.pointerId);
    } else if (!overlaid.contains(raw.pointerId)) {
        // The overlay also follows a pointer that hovers, but not while the scene has one down.
        if (overlay && raw.kind == Kind::Move && state->pointers.empty()) overlay->pointer(raw.point, false);
        return false;
    }
    if (raw.kind == Kind::Release) overlaid.erase(raw.pointerId);
    if (overlay) overlay->pointer(raw.point, raw.kind != Kind::Release);
    return true;
}

void handle(const RawEvent& raw) {
    using Kind = RawEvent::Kind;
    // What the overlay takes returns here, so `pointerPosition` stays where the scene last saw the
    // pointer.
    if (overlayTakes(raw)) return;
    if (raw.kind != Kind::Key && raw.kind != Kind::Text) state->position = raw.point;
    switch (raw.kind) {
        case Kind::Press: return handlePress(raw);
        case Kind::Move: return handleMove(raw);
        // The release point counts as a last move, so a drag gets its remaining way and the click
        // is judged where the finger left.
        case Kind::Release: handleMove(raw); return lift(raw.pointerId, true);
        case Kind::Wheel:
            if (overlay && overlay->takesWheel(raw.point, raw.notches)) return;
            if (auto* handler = handlerOn<WheelHandler>(nearestWith<WheelHandler>(Input::hitTest(raw.point))))
                handler->onWheel(raw.notches);
            return;
        case Kind::Key:
        case Kind::Text: return handleKeyboard(raw);
    }
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(state->pointers.size());
}
bool Input::touchBeganThisFrame() {
    return state->touchBegan;
}
Vec2 Input::pointerPosition() {
    return state->position;
}
bool Input::backPressedThisFrame() {
    return state->backPressed;
}
bool Input::developerKeyPressedThisFrame() {
    return state->developerKeyPressed;
}
void Input::setOverlay(InputOverlay* given) {
    overlay = given;
}
Ref<Node> Input::hitTest(Vec2 point) {
    return SceneWalk().hit(point);
}
void Input::setFocus(const Ref<Component>& component) {
    state->focus = component;
}
// A focused component that is not running reads as null but stays stored, so it has the focus
// again if it runs before another change.
Ref<Component> Input::focus() {
    return state->focus && state->focus->isRunning() ? state->focus : nullptr;
}

void Input::press(Vec2 point, int pointerId) {
    state->queue.push_back({RawEvent::Kind::Press, point, pointerId});
}

void Input::move(Vec2 point, int pointerId) {
    // A mouse reports many times a frame; handlers get the frame's whole movement at once.
    auto& queue = state->queue;
    // Just the newest event is replaced, and only by a move of the same pointer: a press or
    // another finger's move in between keeps both, and so the order.
    if (!queue.empty() && queue.back().kind == RawEvent::Kind::Move && queue.back().pointerId == pointerId)
        queue.pop_back();
    queue.push_back({RawEvent::Kind::Move, point, pointerId});
}

void Input::release(Vec2 point, int pointerId) {
    state->queue.push_back({RawEvent::Kind::Release, point, pointerId});
}

void Input::wheel(Vec2 point, float notches) {
    state->queue.push_back({.kind = RawEvent::Kind::Wheel, .point = point, .notches = notches});
}

void Input::key(Key key) {
    state->queue.push_back({.kind = RawEvent::Kind::Key, .key = key});
}

void Input::type(std::string text) {
    state->queue.push_back({.kind = RawEvent::Kind::Text, .text = std::move(text)});
}

bool Input::hasWaiting() {
    return !state->queue.empty();
}

void Input::deliver() {
    // These flags hold from one `deliver` to the next. Deltas are cleared as well, since a pointer
    // that rests sends no move that would reset its own.
    state->touchBegan = state->backPressed = state->developerKeyPressed = false;
    for (auto& [id, pointer] : state->pointers) pointer.event.delta = Vec2(0);
    // The queue is emptied before the first event is handled, so what a handler feeds in waits for
    // the next `deliver` and does not disturb this loop.
    for (const RawEvent& raw : std::exchange(state->queue, {})) guarded([&] { handle(raw); });
}

void Input::cancelAll() {
    state->queue.clear();
    // Away from every control, so that nothing takes it for a click.
    constexpr float nowhere = -1e6f;
    if (overlay && !state->overlaid.empty()) overlay->pointer(Vec2(nowhere), false);
    state->overlaid.clear();
    while (!state->pointers.empty()) lift(state->pointers.begin()->first, false);
}
