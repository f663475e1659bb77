/*
 * Holds the typed text in `value` and mirrors it into the label. Typing, backspace and calls from
 * code all pass through `setText`, which returns early on an unchanged text, so `onValueChanged`
 * fires only for a real change.
 */
#include "platform/ui/TextField.h"

void TextField::setText(std::string text) {
    if (value == text) return;
    value = std::move(text);
    show();
    onValueChanged(value);
}

void TextField::focus() {
    Input::setFocus(this);
}

void TextField::onEnable() {
    show();
}

// Compares the focus with that of the last update, so the state and placeholder change only when
// it does.
void TextField::update() {
    const bool focused = Input::focus() == this;
    if (std::exchange(hadFocus, focused) == focused) return;
    self().setState("focused", focused);
    show();
}

void TextField::onPointerDown(const PointerEvent&) {
    focus();
}

void TextField::onText(const std::string& typed) {
    std::u32string characters = strings::decodeUtf8(value);
    for (const char32_t character : strings::decodeUtf8(typed)) {
        // With `maxLength` 16 and 15 characters held, typing "abc" adds only "a".
        if (character >= ' ' && std::ssize(characters) < maxLength) characters.push_back(character);
    }
    setText(strings::encodeUtf8(characters));
}

void TextField::onKey(Key key) {
    if (key == Key::Enter) onSubmit();
    if (key != Key::Backspace || value.empty()) return;
    // Decoded first, so that a whole code point goes rather than one byte of it.
    std::u32string characters = strings::decodeUtf8(value);
    characters.pop_back();
    setText(strings::encodeUtf8(characters));
}

void TextField::show() {
    label->setText(value);
    if (placeholder) placeholder->setActive(value.empty() && !hadFocus);
}

COMPONENT(TextField);
