#pragma once

#include <string_view>

#include "platform/animation/Animator.h"

// Start named animations without ever failing: a name that is not there is logged and gives an entry that plays
// nothing.
namespace SkeletonAnimExtend {

Animator::EntryPtr SetAnimationCustom(const Ref<Animator>& state, int trackIndex, std::string_view animationName,
                                      bool loop);
// After the one that the track plays, and the delay.
Animator::EntryPtr AddAnimationCustom(const Ref<Animator>& state, int trackIndex, std::string_view animationName,
                                      bool loop, float delay = 0);

}  // namespace SkeletonAnimExtend
