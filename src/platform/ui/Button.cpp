/*
 * Turns pointer events into a control's visual state and a button's clicks. Presses and
 * interactability are kept as two flags, from which the state is worked out afresh and passed to
 * onStateChange.
 */
#include "platform/ui/Button.h"

void Selectable::setInteractable(bool on) {
    if (std::exchange(interactable, on) == on) return;
    self().setState("disabled", !on);
    if (isRunning()) onStateChange(selectionState(), false);
}

SelectionState Selectable::selectionState() const {
    // Disabled wins over a press.
    if (!interactable) return SelectionState::Disabled;
    return held ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::onEnable() {
    if (!interactable) self().setState("disabled", true);
    onStateChange(selectionState(), true);
}

void Selectable::onDisable() {
    // A press does not outlive being hidden, so the control is not shown again as pressed.
    if (std::exchange(held, false)) onStateChange(selectionState(), true);
}

void Selectable::onPointerDown(const PointerEvent&) {
    setHeld(true);
}
void Selectable::onPointerUp(const PointerEvent&) {
    setHeld(false);
}
void Selectable::onPointerExit(const PointerEvent&) {
    setHeld(false);
}

void Selectable::setHeld(bool now) {
    // The press is tracked even while the control is disabled, only without a report.
    if (std::exchange(held, now) != now && interactable) onStateChange(selectionState(), false);
}

void Button::onPointerClick(const PointerEvent&) {
    if (!isRunning()) return;
    if (isInteractable()) return raiseClick();
    onRefusedClick();
}

void Button::raiseClick() {
    click();
    onClick();
}

COMPONENT(Selectable);
COMPONENT(Button);
