#pragma once

#include <functional>
#include <memory>

#include "platform/animation/Ease.h"
#include "platform/core/Callback.h"
#include "platform/core/Geometry.h"
#include "platform/core/Routine.h"

class Graphic;
class Image;
class Node;
struct TweenState;

NAMED_ENUM(LoopType, Restart, Yoyo);

// A handle to a running tween; it stays safe after the end. A tween begins in the tween phase of the frame, reads
// its start value after its delay, runs on scaled time and dies silently with its target.
//
//   tween::scale(node, 1.2f, 0.3f).ease(Ease::OutBack).onComplete({this, &Card::settle});
class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenState>& state) : state(state) {}

    Tween ease(Ease curve) const;
    // Once, not for each loop.
    Tween delay(float seconds) const;
    // -1 is endless.
    Tween loops(int count, LoopType type = LoopType::Restart) const;
    Tween onUpdate(Callback<> callback) const;
    Tween onComplete(Callback<> callback) const;

    // Stops it where it is, without completing.
    void kill() const;
    // Jumps to the end and completes.
    void complete() const;
    bool isActive() const;
    explicit operator bool() const { return isActive(); }
    // A routine can wait for its end.
    Wait operator co_await() const;

protected:
    friend class Sequence;
    std::weak_ptr<TweenState> state;
};

// Tweens and calls along one line of time. Add them before it begins.
class Sequence : public Tween {
public:
    using Tween::Tween;

    Sequence append(const Tween& tween) const;
    // Starts with the one appended last.
    Sequence join(const Tween& tween) const;
    Sequence insert(float time, const Tween& tween) const;
    Sequence appendInterval(float seconds) const;
    Sequence appendCallback(Callback<> callback) const;
};

namespace tween {

Tween moveLocal(const Ref<Node>& node, Vec2 to, float seconds);
Tween moveLocalX(const Ref<Node>& node, float to, float seconds);
Tween moveLocalY(const Ref<Node>& node, float to, float seconds);
Tween moveAnchored(const Ref<Node>& node, Vec2 to, float seconds);
Tween moveAnchoredX(const Ref<Node>& node, float to, float seconds);
Tween moveAnchoredY(const Ref<Node>& node, float to, float seconds);
Tween moveWorld(const Ref<Node>& node, Vec2 to, float seconds);
// Arcs of the given height, in the units of the position, on the way.
Tween jumpWorld(const Ref<Node>& node, Vec2 to, float height, int jumps, float seconds);
Tween jumpLocal(const Ref<Node>& node, Vec2 to, float height, int jumps, float seconds);
Tween scale(const Ref<Node>& node, Vec2 to, float seconds);
Tween scale(const Ref<Node>& node, float to, float seconds);
Tween scaleX(const Ref<Node>& node, float to, float seconds);
Tween scaleY(const Ref<Node>& node, float to, float seconds);
Tween rotate(const Ref<Node>& node, float toDegrees, float seconds);
Tween resize(const Ref<Node>& node, Vec2 to, float seconds);
// The node's alpha, which fades everything under it.
Tween fade(const Ref<Node>& node, float to, float seconds);
Tween color(const Ref<Graphic>& graphic, const Color& to, float seconds);
Tween fill(const Ref<Image>& image, float to, float seconds);

// These report each step. The target is only what the tween dies with and is killed by; it may be nothing.
Tween number(const Ref<Object>& target, float from, float to, double seconds, Callback<float> report);
// Rounded to the nearest.
Tween integer(const Ref<Object>& target, int from, int to, double seconds, Callback<int> report);
// The eased progress from 0 to 1, exact enough for a countdown of days.
Tween progress(const Ref<Object>& target, double seconds, Callback<double> report);
Sequence sequence(const Ref<Object>& target);

// Kills every tween of the target without completing.
void killAll(const Ref<Object>& target);
bool isTweening(const Ref<Object>& target);

// Moves every tween on by the frame's time.
void advanceAll(float seconds);

}  // namespace tween
