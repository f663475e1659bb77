/*
 * Times a press from pointer down and fires the long press from update once it outlasts
 * LongPressTime. Release, leaving the button or disabling it ends the timing.
 */
#include "framework/widgets/MyButtonLongPress.h"

#include "platform/core/FrameTime.h"

COMPONENT(MyButtonLongPress);

void MyButtonLongPress::update() {
    if (!_isStartPress || FrameTime::now() <= _curPointDownTime + LongPressTime) return;
    // Cleared before the callback, so that one press fires at most once.
    _isStartPress = false;
    _longPressTrigger = true;
    onLongPress();
}

void MyButtonLongPress::onDisable() {
    Button::onDisable();
    _isStartPress = false;
}

void MyButtonLongPress::onPointerDown(const PointerEvent& event) {
    Button::onPointerDown(event);
    _curPointDownTime = FrameTime::now();
    _isStartPress = true;
    _longPressTrigger = false;
}

void MyButtonLongPress::onPointerUp(const PointerEvent& event) {
    Button::onPointerUp(event);
    _isStartPress = false;
    onPressUp();
}

void MyButtonLongPress::onPointerExit(const PointerEvent& event) {
    Button::onPointerExit(event);
    _isStartPress = false;
}

void MyButtonLongPress::onPointerClick(const PointerEvent& event) {
    // The trigger flag lasts until the next pointer down, so the click that ends a long press is
    // swallowed whether it arrives before or after the release.
    if (!_longPressTrigger) Button::onPointerClick(event);
}
