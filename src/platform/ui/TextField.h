#pragma once

#include "platform/core/Signal.h"
#include "platform/scene/Input.h"
#include "platform/ui/Text.h"

// One line of text that the player can type. While it has the keyboard the template state "focused" is on.
class TextField : public Component, public PressHandler, public KeyHandler {
public:
    Signal<const std::string&> onValueChanged;
    // The enter key.
    Signal<> onSubmit;

    const std::string& text() const { return value; }
    void setText(std::string text);
    void focus();

    void onEnable() override;
    void update() override;
    void onPointerDown(const PointerEvent& event) override;
    void onText(const std::string& typed) override;
    void onKey(Key key) override;

private:
    void show();

    std::string FIELD(value);
    // In characters, for typing.
    int FIELD(maxLength, 16);
    Ref<Text> FIELD(label);
    OptionalRef<Node> FIELD(placeholder);
    bool hadFocus = false;
};
