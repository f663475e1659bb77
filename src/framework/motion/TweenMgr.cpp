#include "framework/motion/TweenMgr.h"

#include "platform/scene/Node.h"

void TweenMgr::DialogIn(const Ref<Node>& tf, Vec2 orign) {
    tf->setAlpha(0);
    tf->setLocalY(orign.y + offY);
    tf->setLocalZ(0);
    tween::fade(tf, 1, actTime);
    tween::moveLocalY(tf, orign.y, actTime).ease(Ease::OutBack);
}

void TweenMgr::DialogOut(const Ref<Node>& tf, Vec2 orign, Callback<> endCall) {
    tf->setAlpha(1);
    tf->setLocalY(orign.y);
    tf->setLocalZ(0);
    tween::fade(tf, 0, actTime).ease(Ease::InQuint);
    tween::moveLocalY(tf, orign.y + offY, actTime).ease(Ease::InBack).onComplete(std::move(endCall));
}

Tween TweenMgr::NumberTo(double time, int n_start, int n_end, Callback<int> callback, const Ref<Object>& target) {
    return tween::integer(target, n_start, n_end, time, [callback, last = std::optional<int>()](int value) mutable {
        if (std::exchange(last, value) != value) callback(value);
    });
}

Tween TweenMgr::NumberToF(double time, float f_start, float f_end, Callback<float> callback,
                          const Ref<Object>& target) {
    return tween::number(target, f_start, f_end, time, std::move(callback));
}
