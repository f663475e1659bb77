/*
 * Switches a toggle on a click or from code, and keeps its group to one active toggle by switching
 * the previous one off.
 */
#include "platform/ui/Toggle.h"

Ref<Toggle> ToggleGroup::activeToggle() const {
    for (const auto& toggle : self().getAllInChildren<Toggle>(true)) {
        if (toggle->isOn() && toggle->node()->getInParents<ToggleGroup>() == this) return toggle;
    }
    return nullptr;
}

void Toggle::onCreate() {
    showValue();
}

void Toggle::onPointerClick(const PointerEvent&) {
    const Ref<ToggleGroup> group = self().getInParents<ToggleGroup>();
    // A click cannot turn off the active toggle of such a group; `setOn(false)` still can.
    const bool mustStayOn = value && group && !group->allowSwitchOff;
    if (isRunning() && isInteractable() && !mustStayOn) setOn(!value);
}

void Toggle::assign(bool on, bool notify) {
    if (value == on) return;
    const Ref<ToggleGroup> group = self().getInParents<ToggleGroup>();
    // Looked up before `value` changes, or the search could find this toggle itself.
    const Ref<Toggle> previous = on && group ? group->activeToggle() : nullptr;
    value = on;
    showValue();
    // Passing false looks up no previous toggle, so the recursion ends there.
    if (previous) previous->assign(false, notify);
    if (!notify) return;
    changed(on);
    onValueChanged(on);
}

void Toggle::showValue() {
    self().setState("on", value);
    if (checkMark) checkMark->setAlpha(value ? 1 : 0);
}

COMPONENT(ToggleGroup);
COMPONENT(Toggle);
