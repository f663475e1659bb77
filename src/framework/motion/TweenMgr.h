#pragma once

#include "platform/animation/Tween.h"

// The game's tween presets.
namespace TweenMgr {

// The length of a pop's entrance and of its exit, and how far from its rest the panel is out of sight.
constexpr float actTime = 0.35f;
constexpr float offY = -200;

inline Vec3 SetVec3(float x, float y, float z) {
    return {x, y, z};
}

// The panel fades in and rises to the height of `orign`, or drops from there and fades out.
void DialogIn(const Ref<Node>& tf, Vec2 orign);
void DialogOut(const Ref<Node>& tf, Vec2 orign, Callback<> endCall);

// Reports a value only when it differs from the last. These tweens die with their target, if they are given one.
Tween NumberTo(double time, int n_start, int n_end, Callback<int> callback, const Ref<Object>& target = {});
// Reports on every frame.
Tween NumberToF(double time, float f_start, float f_end, Callback<float> callback, const Ref<Object>& target = {});

}  // namespace TweenMgr
