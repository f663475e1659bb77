/*
 * Answers changes of the selection state with a scale tween and grey painting, and filters taps
 * before the base button handles them. The graphics to paint are gathered once on creation, so
 * children added later are not included. While the button is interactable, a tap must pass the
 * frame cool-down and then the clock and login checks.
 */
#include "framework/widgets/MyButton.h"

#include "framework/time/GTimeServer.h"
#include "framework/widgets/UIGray.h"
#include "framework/widgets/WidgetHooks.h"
#include "platform/animation/Tween.h"
#include "platform/core/FrameTime.h"

COMPONENT(MyButton);

namespace {
constexpr float animTime = 0.1f;
constexpr float pressScale = 0.9f;
}  // namespace

void MyButton::onCreate() {
    grayObj = self().find("gray");
    setGray(false);
    imgSelf = self().get<Graphic>();
    for (const Ref<Node>& child : self().children()) {
        // A child that is a button itself is left out, so that this button's state does not
        // recolour it.
        if (!strings::contains(child->name(), "_") || child->get<Button>()) continue;
        if (const Ref<Graphic> graphic = child->get<Graphic>()) imgs.push_back(graphic);
    }
}

void MyButton::onDestroy() {
    tween::killAll(node());
    imgs.clear();
}

void MyButton::onStateChange(SelectionState state, bool) {
    isPress = state == SelectionState::Pressed;
    setGray(state == SelectionState::Disabled);
    setState(state);
}

void MyButton::setGray(bool isShow) {
    if (grayObj) grayObj->setActive(isShow);
}

void MyButton::setState(SelectionState state) {
    // The lock covers scaling and painting only; onStateChange switches the "gray" child before it
    // gets here.
    if (lockScaleAnim) return;

    // Only a press touches the scale, so that showing a button does not fight its screen's own animation.
    const bool pressed = state == SelectionState::Pressed;
    if (std::exchange(isShrunk, pressed) != pressed) tween::scale(node(), pressed ? pressScale : 1.f, animTime);

    const bool disabled = state == SelectionState::Disabled;
    const auto paint = !disabled ? UIGray::Recovery : notYet ? UIGray::SetUINotYet : UIGray::SetUIGray;
    paint(imgSelf);
    // While the button is not interactable, a state other than Disabled repaints imgSelf but
    // leaves the children as they are.
    if (disabled || isInteractable()) std::ranges::for_each(imgs, paint);
}

bool MyButton::acceptsTap() const {
    // With a cdFrameCount of 10, a tap at frame 100 blocks others through frame 109. This test
    // comes first, so a tap dropped by it never reaches the checks that show a tip.
    if (FrameTime::frame() - oldFrameCount < cdFrameCount || !isInteractable()) return false;
    if (needServerTime && !GTimeServer::CheckServerTime()) return false;
    return !needLoginAndNet || WidgetHooks::installed().checkLoginAndNet();
}

void MyButton::onPointerClick(const PointerEvent& event) {
    // This path skips the cool-down and the checks, and neither plays the tap sound nor hides the
    // button.
    if (notYet && !isInteractable()) return Button::onPointerClick(event);
    if (!acceptsTap()) return;
    oldFrameCount = FrameTime::frame();

    // The click handlers may destroy this button, so the reference is tested before any member is
    // touched again.
    const Ref<MyButton> survivor = this;
    Button::onPointerClick(event);
    if (!survivor) return;
    if (!lockScaleAnim) WidgetHooks::installed().playTap();
    if (onceClick) setActive(false);
}

void MyButtonExtend::SetLockScaleAnim(const Ref<Button>& btn, bool isLock) {
    if (const Ref<MyButton> button = btn.as<MyButton>()) button->lockScaleAnim = isLock;
}
