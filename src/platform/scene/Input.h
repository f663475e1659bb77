#pragma once

#include <string>

#include "platform/scene/Node.h"

struct PointerEvent {
    // 0 is the mouse or the first finger.
    int pointerId = 0;
    // All in canvas units.
    Vec2 position{0};
    Vec2 delta{0};
    Vec2 pressPosition{0};

    Vec2 worldPosition() const { return position / canvasUnitsPerWorldUnit; }
};

// A component derives from these as well to take input. An event goes to the node that was hit or, failing that,
// to its nearest parent with such a component.
class PressHandler {
public:
    virtual void onPointerDown(const PointerEvent&) {}
    // Also when a drag takes the pointer away.
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    // Released where it was pressed. A drag never ends in a click.
    virtual void onPointerClick(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    // How far the pointer must move before a press becomes a drag.
    virtual float dragThreshold() const { return 12; }
    // False hands a drag that begins this way to the next handler up.
    virtual bool acceptsDrag(Vec2 /*direction*/) const { return true; }
    virtual void onPotentialDrag(const PointerEvent&) {}
    virtual void onDragStart(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onDragEnd(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    // Positive away from the player.
    virtual void onWheel(float notches) = 0;

protected:
    ~WheelHandler() = default;
};

// `Developer` is any of the keys that show or hide the developer's tools: F12, Pause and Menu.
enum class Key { Back, Enter, Backspace, Developer };

// Takes the keyboard while it has the focus.
class KeyHandler {
public:
    virtual void onText(const std::string& text) = 0;
    virtual void onKey(Key key) = 0;

protected:
    ~KeyHandler() = default;
};

// Something drawn over the whole scene that takes the presses landing on it, such as the developer's GUI. A pointer it
// takes stays its own until released.
class InputOverlay {
public:
    // In canvas units.
    virtual bool takesPress(Vec2 point) = 0;
    virtual void pointer(Vec2 point, bool down) = 0;
    // Whether it takes a turn of the wheel there.
    virtual bool takesWheel(Vec2 point, float notches) = 0;

protected:
    ~InputOverlay() = default;
};

// Pointers and keys. The window or a test player feeds them in; they are delivered at the start of the next frame.
class Input {
public:
    static int touchCount();
    static bool touchBeganThisFrame();
    static Vec2 pointerPosition();
    static bool backPressedThisFrame();
    static bool developerKeyPressedThisFrame();

    // Null for none. The overlay outlives its use.
    static void setOverlay(InputOverlay* overlay);

    // The front-most node that takes input at a canvas point.
    static Ref<Node> hitTest(Vec2 point);

    // The component must be a `KeyHandler`. A press anywhere else takes the focus away.
    static void setFocus(const Ref<Component>& component);
    static Ref<Component> focus();

    static void press(Vec2 point, int pointerId = 0);
    static void move(Vec2 point, int pointerId = 0);
    static void release(Vec2 point, int pointerId = 0);
    static void wheel(Vec2 point, float notches);
    static void key(Key key);
    static void type(std::string text);
    // Whether events have been fed in that the next frame is still to deliver.
    static bool hasWaiting();

private:
    friend class Engine;
    static void deliver();
    // Lifts every pointer where it is, without a click.
    static void cancelAll();
};
