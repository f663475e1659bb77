/*
 * Wraps the animator's play and queue calls so that an exception becomes a log line and an empty
 * entry.
 */
#include "framework/ambient/SkeletonAnimExtend.h"

namespace SkeletonAnimExtend {
namespace {

// `start` is a lambda so that the animator call runs inside the `try`; passed as a finished
// result, it would throw before this function was entered.
Animator::EntryPtr orInertEntry(std::string_view operation, auto start) {
    try {
        return start();
    } catch (const std::exception& problem) {
        Log::error("SkeletonAnimExtend {}: {}", operation, problem.what());
        return std::make_shared<Animator::Entry>();
    }
}

}  // namespace

Animator::EntryPtr SetAnimationCustom(const Ref<Animator>& state, int trackIndex, std::string_view animationName,
                                      bool loop) {
    return orInertEntry("SetAnimationCustom", [&] { return state->play(animationName, loop, trackIndex); });
}

Animator::EntryPtr AddAnimationCustom(const Ref<Animator>& state, int trackIndex, std::string_view animationName,
                                      bool loop, float delay) {
    return orInertEntry("AddAnimationCustom", [&] { return state->queue(animationName, loop, delay, trackIndex); });
}

}  // namespace SkeletonAnimExtend
