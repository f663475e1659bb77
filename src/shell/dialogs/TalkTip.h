#pragma once

#include "platform/core/Geometry.h"
#include "shell/dialogs/StoryTip.h"

// The speech bubble, which grows with its text.
class TalkTip : public FloatingTip {
public:
    // The position is in world units; the message is a language key or a text.
    static void show(Vec2 position, std::string_view msg, bool autoClose = false);
    static void hide();

private:
    void fitBubble();

    Ref<Node> FIELD(bg);
};
