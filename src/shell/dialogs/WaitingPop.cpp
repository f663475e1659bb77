/*
 * Holds the screen for a limited time: a timer closes the pop, while a routine reveals the spinner
 * and then the mask.
 */
#include "shell/dialogs/WaitingPop.h"

#include "framework/time/GTimer.h"
#include "platform/core/FrameTime.h"
#include "shell/ui/GUIManager.h"

COMPONENT(WaitingImage);
COMPONENT(WaitingPop);

void WaitingImage::spin(Node& circle) {
    constexpr float degreesPerSecond = 100;
    // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02 s
    // turns it by 2 degrees.
    if (circle.isActiveInHierarchy()) circle.setRotation(circle.rotation() - degreesPerSecond * FrameTime::delta());
}

void WaitingPop::setup() {
    GUIManager::AddCanvasRaycaster(node(), alertSortLayer);
}

void WaitingPop::show(float closeTime) {
    GTimer::ins().addDelay({this, &BasePop::close}, closeTime, "WaitingPop");
    mask->setActive(false);
    circle->setActive(false);
    startRoutine(reveal());
}

Routine WaitingPop::reveal() {
    constexpr float patience = 0.5f;
    // The spinner appears after 0.5 s, and the mask after 1 s in all.
    co_await seconds(patience);
    circle->setActive(true);
    co_await seconds(patience);
    mask->setActive(true);
}

void WaitingPop::onBackKey() {
    GUIManager::askToQuit();
}

void WaitingPop::onDestroy() {
    // The pop may be closed before its time, with the timer still pending.
    GTimer::ins().removeDelay({this, &BasePop::close});
}
