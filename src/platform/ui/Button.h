#pragma once

#include "platform/core/Signal.h"
#include "platform/scene/Input.h"

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// A control that can be pressed. While it is not interactable the template state "disabled" is on.
class Selectable : public Component, public PressHandler {
public:
    bool isInteractable() const { return interactable; }
    void setInteractable(bool on);
    SelectionState selectionState() const;

    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerExit(const PointerEvent& event) override;

protected:
    // `instant` when the control has just been shown or hidden.
    virtual void onStateChange(SelectionState /*state*/, bool /*instant*/) {}

private:
    void setHeld(bool now);

    bool FIELD(interactable, true);
    bool held = false;
};

class Button : public Selectable {
public:
    Signal<> onClick;
    // A tap while it is not interactable, for whoever can say what is missing.
    Signal<> onRefusedClick;

    // Clicks if the button is running and interactable.
    void onPointerClick(const PointerEvent& event) override;
    // Runs the template's handler and the listeners, asking no questions.
    void raiseClick();
    // Whether a click would reach anybody.
    bool hasListeners() const { return click || !onClick.empty(); }

private:
    HandlerLink<> FIELD(click);
};
