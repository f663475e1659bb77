#pragma once

#include <initializer_list>

#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"

struct ScaleStep {
    float scale;
    float seconds;
};

// The steps one after another, on both axes or on the height alone.
inline Sequence scaleInSteps(const Ref<Node>& node, std::initializer_list<ScaleStep> steps, Ease ease = defaultEase,
                             bool heightOnly = false) {
    const Sequence sequence = tween::sequence(node);
    for (const auto& [scale, seconds] : steps) {
        sequence.append(
            (heightOnly ? tween::scaleY(node, scale, seconds) : tween::scale(node, scale, seconds)).ease(ease));
    }
    return sequence;
}
