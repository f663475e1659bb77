#pragma once

#include "platform/scene/Input.h"

class Image;
class Text;

// Opens a tapped word of the text on its node, when that word is a web address.
class TextClickController : public Component, public PressHandler {
public:
    void start() override;
    void onPointerClick(const PointerEvent& event) override;

private:
    Ref<Text> textComp;
};

// Holds a link's text together with the image that its template draws under it.
class TextHrefDrawLine : public Component {
public:
    void start() override;

private:
    Ref<Image> FIELD(_lineImage);
    Ref<Text> _text;
};
