#pragma once

#include <vector>

#include "enums/TeacherType.h"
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
    void placeMessage();
    // The lowest and the highest edge of the targets.
    Vec2 targetSpan() const;
    void showHands();
    void setHandMove();
    void liftTargets() const;
    void followTargets();
    bool hasTargets() const;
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
    // A light behind each target.
    std::vector<Ref<Node>> FIELD(spots);
    // The space that the message keeps from the targets.
    float FIELD(clearance);

    const cf_teacher* cfg = nullptr;
    TeacherType type = TeacherType::Invalid;
    std::vector<Ref<Node>> targets;
    // The order that the targets are lifted to; 0 until they are.
    int liftOrder = 0;
    Tween handMove;
    float timer = 0;
    float timeOutOfSight = 0;
    // The span of the targets when the message was placed clear of them.
    Vec2 placedFor{0};
    // The time that is left for the targets to come in, as a rising dialog brings its buttons.
    float settling = 0;
};
