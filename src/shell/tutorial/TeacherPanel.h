#pragma once

#include <optional>
#include <vector>

#include "config/enums/TeacherType.h"
#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Button;
class Text;
struct cf_teacher;

// The overlay of a guide. It dims the screen and lifts its targets above that, so that only they can be touched.
class TeacherPanel : public BasePop {
public:
    // The overlay that is shown or queued, if any.
    static Ref<TeacherPanel> ins();
    // Replaces the open overlay. The hand taps a single target, and slides between two.
    static void show(const cf_teacher& guide, std::vector<Ref<Node>> targets);
    static void hide();

    const cf_teacher& guide() const { return *cfg; }
    const std::vector<Ref<Node>>& guideTargets() const { return targets; }

    void close() override;
    void update() override;
    void onDestroy() override;

private:
    void setup() override;
    void showMessage();
    void showHands();
    void setHandMove();
    void followTargets();
    void closeClick();
    void letGo();

    // The tapping hand and the sliding one.
    Ref<Node> FIELD(handAnimObj);
    Ref<Node> FIELD(handObj);
    Ref<Node> FIELD(content);
    Ref<Node> FIELD(box);
    Ref<Text> FIELD(msgTxt);
    // Covers the screen, for guides that a tap anywhere ends.
    Ref<Button> FIELD(closeTip);
    Ref<Node> FIELD(closeHint);

    // How a target was drawn and touched before it was lifted.
    struct Lifted {
        Ref<Node> node;
        std::optional<int> order;
        InputMode input;
    };

    const cf_teacher* cfg = nullptr;
    TeacherType type = TeacherType::Invalid;
    std::vector<Ref<Node>> targets;
    std::vector<Lifted> lifted;
    Tween handMove;
    float timer = 0;
};
