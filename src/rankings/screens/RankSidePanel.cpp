/*
 * Plays the overtaking notice as one coroutine that starts its moves without awaiting them and
 * paces them by pauses.
 */
#include "rankings/screens/RankSidePanel.h"

#include "platform/animation/Tween.h"

namespace {

constexpr float firstPause = 0.6f;
constexpr float liftBy = 20;
constexpr float liftSeconds = 0.2f;
constexpr float dropBy = 75;
constexpr float dropSeconds = 0.5f;
constexpr float thirdPause = 0.3f;
constexpr float riseBy = 55;
constexpr float riseSeconds = 0.5f;

}  // namespace

Routine RankSidePanel::climb(Ref<Node> own, Ref<Node> passed) {
    co_await seconds(firstPause);
    tween::moveLocalY(own, own->localPosition().y + liftBy, liftSeconds);
    co_await seconds(liftSeconds);
    tween::moveLocalY(passed, passed->localPosition().y - dropBy, dropSeconds).ease(Ease::OutBack);
    // Shorter than the 0.5 seconds of the drop, so the rise begins while the passed row is still
    // moving.
    co_await seconds(thirdPause);
    tween::moveLocalY(own, own->localPosition().y + riseBy, riseSeconds).ease(Ease::OutBack);
}
