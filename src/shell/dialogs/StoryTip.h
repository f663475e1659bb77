#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

class Button;
class Text;

// A bubble of text that floats above the pops, of which each kind has at most one. A tap closes it.
class FloatingTip : public Component {
public:
    void onCreate() override;
    void onDestroy() override;

protected:
    static Ref<Node> create(const std::string& resource);
    static bool isOnScreen(const Ref<FloatingTip>& tip);

    // An empty message keeps the text that the tip has.
    void setMessage(std::string_view msg);
    void appear(bool autoClose);
    void close();

    Ref<Text> FIELD(msgTxt);

private:
    Ref<Button> FIELD(closeBtn);
};

// The toast: a short notice that goes by itself.
class StoryTip : public FloatingTip {
public:
    // The height is in world units; the message is a language key or a text.
    static void show(float y, std::string_view msg);
};
