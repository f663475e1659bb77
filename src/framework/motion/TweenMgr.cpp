/*
 * Starts dialog pops as a fade and a slide that run side by side for the same time, and wraps
 * number tweens that report to a callback. The dialog functions set the starting alpha and
 * position themselves, so they do not depend on where an earlier pop left the panel.
 */
#include "framework/motion/TweenMgr.h"

#include "platform/scene/Node.h"

namespace {

// Tweens the anchored position, which stays right when filling the panel changes its size on the way.
Tween slide(const Ref<Node>& panel, float fromY, float distance) {
    panel->setLocalY(fromY);
    panel->setLocalZ(0);
    // The distance counts from the position just set. With `orign.y` at 50, entering starts at
    // -150 and rises 200 to 50; leaving goes from 50 to -150.
    return tween::moveAnchoredY(panel, panel->anchoredPosition().y + distance, TweenMgr::actTime);
}

}  // namespace

void TweenMgr::DialogIn(const Ref<Node>& tf, Vec2 orign) {
    tf->setAlpha(0);
    tween::fade(tf, 1, actTime);
    slide(tf, orign.y + offY, -offY).ease(Ease::OutBack);
}

void TweenMgr::DialogOut(const Ref<Node>& tf, Vec2 orign, Callback<> endCall) {
    tf->setAlpha(1);
    tween::fade(tf, 0, actTime).ease(Ease::InQuint);
    // The callback hangs on the slide, not on the fade.
    slide(tf, orign.y, offY).ease(Ease::InBack).onComplete(std::move(endCall));
}

Tween TweenMgr::NumberTo(double time, int n_start, int n_end, Callback<int> callback, const Ref<Object>& target) {
    // `last` starts out empty, so the first value is reported even when it is 0.
    return tween::integer(target, n_start, n_end, time, [callback, last = std::optional<int>()](int value) mutable {
        if (std::exchange(last, value) != value) callback(value);
    });
}

Tween TweenMgr::NumberToF(double time, float f_start, float f_end, Callback<float> callback,
                          const Ref<Object>& target) {
    return tween::number(target, f_start, f_end, time, std::move(callback));
}
