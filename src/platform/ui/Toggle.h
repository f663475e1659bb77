#pragma once

#include "platform/ui/Button.h"

class Toggle;

// At most one of the toggles below it is on.
class ToggleGroup : public Component {
public:
    Ref<Toggle> activeToggle() const;

    bool FIELD(allowSwitchOff);
};

NAMED_ENUM(ToggleTransition, None, Fade);

// A switch, or a tab when a `ToggleGroup` lies above it. While it is on, so is the template state "on".
class Toggle : public Selectable {
public:
    // Also when code or the group switches it.
    Signal<bool> onValueChanged;

    bool isOn() const { return value; }
    void setOn(bool on) { assign(on, true); }
    void setOnWithoutNotify(bool on) { assign(on, false); }

    void onCreate() override;
    void onPointerClick(const PointerEvent& event) override;

    // Seen only while the toggle is on.
    OptionalRef<Node> FIELD(checkMark);
    ToggleTransition FIELD(transition, ToggleTransition::Fade);

private:
    void assign(bool on, bool notify);
    void showValue();

    bool FIELD_AS(value, "isOn");
    HandlerLink<bool> FIELD(changed);
};
