/*
 * Slides a notice panel in over the edge of the canvas, holds it, slides it back and destroys its
 * node. Creation starts the whole run, so a caller of show only fills the panel. Both slides move
 * one axis, chosen by isDirUp, and share startPosValue as the hidden place.
 */
#include "board/screens/hud/BattleSidePop.h"

#include "board/live/AreaFitMono.h"
#include "board/rules/BattleUtils.h"
#include "framework/time/GTimer.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Viewport.h"

COMPONENT(BattleSidePop);

Ref<BattleSidePop> BattleSidePop::show(BattleSidePopType type, const Ref<Node>& parent) {
    return BattleUtils::load("BattleSidePop" + enumName(type), parent)->get<BattleSidePop>();
}

void BattleSidePop::onCreate() {
    const Vec2 screen = Viewport::canvasSize() / 2.f;
    const Vec2 half = panel->size() / 2.f;
    // Hidden means wholly past the edge. From the left, with half a canvas of 540 and half a panel
    // of 200, it starts at -740 and rests at 200 - 540 = -340.
    startPosValue = isDirUp ? screen.y + half.y : -screen.x - half.x;
    const float endPosValue = isDirUp ? screen.y - half.y - AreaFitMono::GetOffSetY() : half.x - screen.x;

    isDirUp ? panel->setLocalY(startPosValue) : panel->setLocalX(startPosValue);
    slideTo(endPosValue, moveShowTime).ease(Ease::OutBack);
    // The delay runs from creation, so it includes the slide in: with the defaults it leaves after
    // 0.5 + 1 = 1.5 seconds.
    GTimer::ins().addDelay({this, &BattleSidePop::moveOut}, moveShowTime + stopTime, "BattleSidePop move in");
}

void BattleSidePop::setPanelY(float y) {
    panel->setLocalPosition({startPosValue, y});
}

void BattleSidePop::moveOut() {
    slideTo(startPosValue, moveHideTime).ease(Ease::InQuint).onComplete({node(), &Node::destroy});
}

Tween BattleSidePop::slideTo(float value, float seconds) const {
    // Ends a slide still running, or two tweens would pull the panel to different places.
    tween::killAll(panel);
    return isDirUp ? tween::moveLocalY(panel, value, seconds) : tween::moveLocalX(panel, value, seconds);
}
