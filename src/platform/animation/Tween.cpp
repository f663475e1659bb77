/*
 * Changes values over time. The functions in `tween` create a state in the `running` list, and the
 * Tween they return only refers to it weakly, so its methods do nothing once the state is gone.
 * advanceAll() moves each listed tween on through seek(), which finds the round and progress, and
 * show(), which applies the eased value. A sequence is a tween with parts: it takes over the
 * tweens inserted into it and seeks them itself. Ending a tween only marks it, and the list is
 * cleaned after all have advanced.
 */
#include "platform/animation/Tween.h"

#include <algorithm>

#include "platform/core/PerRun.h"
#include "platform/ui/Image.h"

// What a tween knows and does. Its position follows from the time passed to seek(), not from small
// steps, so a sequence can also run its parts backwards or again.
struct TweenState {
    struct Part {
        double start;
        std::shared_ptr<TweenState> tween;
    };

    bool isAlive() const { return !over && !target.expired(); }
    double totalLength() const {
        // The delay counts once, not for each round: a delay of 0.5 and 3 rounds of 1 second make
        // 3.5. A negative count never ends.
        return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops;
    }

    // Shows the moment `time` seconds after the start. Reaching the end completes the tween, once.
    void seek(double time) {
        elapsed = time;
        if (time < delay || !isAlive()) return;
        // Runs once, after the delay, so the starting value is read only now, with the effects of
        // earlier parts in a sequence already in place. A failure ends the tween.
        if (!std::exchange(begun, true) && begin && !guarded(begin)) over = true;

        const bool atEnd = time >= totalLength();
        const double rounds = duration > 0 ? (time - delay) / duration : 0;
        // At the end the last round is shown complete, instead of a further one at progress 0.
        // Before that, with delay 1, duration 2 and time 6, there are 2.5 rounds: round 2 at
        // progress 0.5.
        const int round = atEnd ? loops - 1 : static_cast<int>(rounds);
        const double progress = atEnd || duration <= 0 ? 1 : rounds - round;
        // Entering a new round first finishes the parts of the old one, so that their last values
        // and callbacks are not lost, and then puts them back to the start.
        if (std::exchange(lastRound, round) != round && loopType == LoopType::Restart && !parts.empty()) {
            show(1);
            rewindParts();
        }
        // Odd rounds run backwards, so a Yoyo with 2 loops ends where it began.
        show(loopType == LoopType::Yoyo && round % 2 == 1 ? 1 - progress : progress);
        if (isAlive()) onUpdate();
        if (atEnd && isAlive() && !std::exchange(completed, true)) {
            // A part in a sequence stays alive after completing, because a later round or a Yoyo
            // may seek it again. Any other tween is already over when its callback runs.
            over = !inSequence;
            onComplete();
        }
    }

    void show(double progress) {
        const double eased = applyEase(ease, progress);
        if (apply && isAlive() && !guarded([&] { apply(eased); })) over = true;
        // Checked before each part, as a part's callback may kill the sequence or destroy its
        // target.
        for (size_t i = 0; i < parts.size() && isAlive(); ++i) {
            TweenState& part = *parts[i].tween;
            // At the very end every part is finished, whatever rounding makes of the sum of their lengths.
            const double time =
                progress >= 1 ? part.totalLength() : std::min(eased * duration - parts[i].start, part.totalLength());
            // A finished part keeps the same clamped time and is not sought again. A part whose
            // start still lies ahead gets a negative time and is left alone, unless it has already
            // moved; then the sequence is running backwards, and the part returns to 0. For a part
            // that starts at 1 and lasts 0.5, moment 0.4 leaves it alone, 1.2 seeks 0.2 and 1.8
            // seeks 0.5.
            if (time >= 0 ? !part.begun || time != part.elapsed : part.begun && part.elapsed > 0)
                part.seek(std::max(time, 0.0));
        }
    }

    void rewindParts() {
        // Goes backwards so that the earliest part has the last word on a shared property. After
        // moves from 0 to 10 and from 10 to 20, the second puts back 10 and then the first 0.
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            TweenState& tween = *part->tween;
            if (tween.apply && tween.isAlive()) guarded([&] { tween.apply(0); });
            tween.rewindParts();
            // No time sought is negative, so this marks the part as due again, even at time 0.
            // `begun` stays set, which keeps the starting value read in the first round.
            tween.elapsed = -1;
            tween.lastRound = 0;
            tween.completed = false;
        }
    }

    Ref<Object> target;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;
    Ease ease = defaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> begin;
    std::function<void(double)> apply;
    Callback<> onUpdate;
    Callback<> onComplete;
    std::vector<Part> parts;
    // Where the part last appended begins, and so where join() puts its tween.
    double lastPartStart = 0;
    int lastRound = 0;
    bool begun = false;
    bool completed = false;
    bool inSequence = false;
    bool over = false;
};

namespace {

PerRun<std::vector<std::shared_ptr<TweenState>>> running;

std::shared_ptr<TweenState> make(const Ref<Object>& target, double seconds, std::function<void(double)> apply) {
    const auto state = running->emplace_back(std::make_shared<TweenState>());
    state->target = target;
    // Negative lengths and NaN become 0, and such a tween completes in its first seek after the
    // delay.
    state->duration = seconds > 0 ? seconds : 0;
    state->apply = std::move(apply);
    return state;
}

float mix(float from, float to, float t) {
    // Returns the target itself at the end, as the sum may miss it by a rounding error.
    return t == 1 ? to : from + (to - from) * t;
}

template <class Value>
Value mix(const Value& from, const Value& to, float t) {
    return t == 1 ? to : lerp(from, to, t);
}

// Moves a property of the target from whatever it is when the tween begins.
template <class Target, class Value>
Tween animate(const Ref<Target>& target, auto get, auto set, Value to, float seconds) {
    // Without a target the result is an empty Tween, which accepts all calls and does nothing.
    if (!target) return {};
    // Shared by the two functions below: `begin` fills it in and `apply` reads it.
    const auto from = std::make_shared<Value>();
    const auto state =
        make(target, seconds, [=](double t) { std::invoke(set, *target, mix(*from, to, static_cast<float>(t))); });
    state->begin = [=] { *from = std::invoke(get, *target); };
    return Tween(state);
}

using GetPair = Vec2 (Node::*)() const;
using SetPair = void (Node::*)(Vec2);

Tween animateAxis(const Ref<Node>& node, GetPair get, SetPair set, int axis, float to, float seconds) {
    const auto getOne = [=](Node& it) { return (it.*get)()[axis]; };
    const auto setOne = [=](Node& it, float value) {
        // Reads the pair afresh each time, so that separate tweens on x and y can run together
        // without undoing each other.
        Vec2 pair = (it.*get)();
        pair[axis] = value;
        (it.*set)(pair);
    };
    return animate(node, getOne, setOne, to, seconds);
}

Tween jump(const Ref<Node>& node, GetPair get, SetPair set, Vec2 to, float height, int jumps, float seconds) {
    if (!node) return {};
    const auto from = std::make_shared<Vec2>();
    const auto state = make(node, seconds, [=](double eased) {
        const auto t = static_cast<float>(eased);
        // Each hop is a parabola that is 0 at both ends and `height` in the middle. With 2 jumps,
        // t = 0.25 gives a hop of 0.5 and so the full height; at t = 1 the hop is 0 and the node
        // lands on its target.
        const float hop = std::fmod(t * static_cast<float>(std::max(jumps, 1)), 1.f);
        ((*node).*set)(mix(*from, to, t) + Vec2(0, 4 * height * hop * (1 - hop)));
    });
    state->begin = [=] { *from = ((*node).*get)(); };
    return Tween(state).ease(Ease::Linear);
}

}  // namespace

Tween Tween::ease(Ease curve) const {
    if (const auto it = state.lock()) it->ease = curve;
    return *this;
}

Tween Tween::delay(float seconds) const {
    if (const auto it = state.lock()) it->delay = std::max(seconds, 0.f);
    return *this;
}

Tween Tween::loops(int count, LoopType type) const {
    if (const auto it = state.lock()) {
        // A count of 0 means one round, and a negative count repeats without end.
        it->loops = count == 0 ? 1 : count;
        it->loopType = type;
    }
    return *this;
}

Tween Tween::onUpdate(Callback<> callback) const {
    if (const auto it = state.lock()) it->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::onComplete(Callback<> callback) const {
    if (const auto it = state.lock()) it->onComplete = std::move(callback);
    return *this;
}

void Tween::kill() const {
    // Leaves the value where it is and does not call `onComplete`.
    if (const auto it = state.lock()) it->over = true;
}

void Tween::complete() const {
    // Jumps to the end and runs the callbacks before returning. Endless tweens have no end to jump
    // to and are left as they are.
    if (const auto it = state.lock(); it && it->loops > 0) it->seek(it->totalLength());
}

bool Tween::isActive() const {
    const auto it = state.lock();
    return it && it->isAlive();
}

Wait Tween::operator co_await() const {
    // Also goes on when the tween is killed or its target is destroyed, not only on completion.
    return until([tween = *this] { return !tween.isActive(); });
}

Sequence Sequence::insert(float time, const Tween& tween) const {
    const auto it = state.lock();
    const auto part = tween.state.lock();
    if (it && part) {
        part->inSequence = true;
        // An endless part would make the sequence infinitely long, so it gets a single round.
        part->loops = std::max(part->loops, 1);
        it->parts.push_back({time, part});
        // The length is read at this point, so a tween's delay and loops must be set before it is
        // inserted. Inserting one with delay 0.25 and duration 1 at 0.5 stretches a 1 second
        // sequence to 1.75.
        it->duration = std::max(it->duration, time + part->totalLength());
    }
    return *this;
}

Sequence Sequence::append(const Tween& tween) const {
    // The present end becomes the new start, which later calls to join() share.
    if (const auto it = state.lock()) it->lastPartStart = it->duration;
    return join(tween);
}

Sequence Sequence::join(const Tween& tween) const {
    const auto it = state.lock();
    return it ? insert(static_cast<float>(it->lastPartStart), tween) : *this;
}

Sequence Sequence::appendInterval(float seconds) const {
    return append(Tween(make(nullptr, seconds, {})));
}

Sequence Sequence::appendCallback(Callback<> callback) const {
    // A part without length completes as soon as the sequence reaches it, and that runs the
    // callback. It runs again in each round of a repeating sequence, because rewinding clears
    // `completed`.
    return append(Tween(make(nullptr, 0, {})).onComplete(std::move(callback)));
}

namespace tween {

Tween moveLocal(const Ref<Node>& node, Vec2 to, float seconds) {
    return animate(node, &Node::localPosition, &Node::setLocalPosition, to, seconds);
}

Tween moveLocalX(const Ref<Node>& node, float to, float seconds) {
    return animateAxis(node, &Node::localPosition, &Node::setLocalPosition, 0, to, seconds);
}

Tween moveLocalY(const Ref<Node>& node, float to, float seconds) {
    return animateAxis(node, &Node::localPosition, &Node::setLocalPosition, 1, to, seconds);
}

Tween moveAnchored(const Ref<Node>& node, Vec2 to, float seconds) {
    return animate(node, &Node::anchoredPosition, &Node::setAnchoredPosition, to, seconds);
}

Tween moveAnchoredX(const Ref<Node>& node, float to, float seconds) {
    return animateAxis(node, &Node::anchoredPosition, &Node::setAnchoredPosition, 0, to, seconds);
}

Tween moveAnchoredY(const Ref<Node>& node, float to, float seconds) {
    return animateAxis(node, &Node::anchoredPosition, &Node::setAnchoredPosition, 1, to, seconds);
}

Tween moveWorld(const Ref<Node>& node, Vec2 to, float seconds) {
    return animate(node, &Node::worldPosition, &Node::setWorldPosition, to, seconds);
}

Tween jumpWorld(const Ref<Node>& node, Vec2 to, float height, int jumps, float seconds) {
    return jump(node, &Node::worldPosition, &Node::setWorldPosition, to, height, jumps, seconds);
}

Tween jumpLocal(const Ref<Node>& node, Vec2 to, float height, int jumps, float seconds) {
    return jump(node, &Node::localPosition, &Node::setLocalPosition, to, height, jumps, seconds);
}

Tween scale(const Ref<Node>& node, Vec2 to, float seconds) {
    return animate(node, &Node::scale, SetPair{&Node::setScale}, to, seconds);
}

Tween scale(const Ref<Node>& node, float to, float seconds) {
    return scale(node, Vec2(to), seconds);
}

Tween scaleX(const Ref<Node>& node, float to, float seconds) {
    return animateAxis(node, &Node::scale, &Node::setScale, 0, to, seconds);
}

Tween scaleY(const Ref<Node>& node, float to, float seconds) {
    return animateAxis(node, &Node::scale, &Node::setScale, 1, to, seconds);
}

Tween rotate(const Ref<Node>& node, float toDegrees, float seconds) {
    return animate(node, &Node::rotation, &Node::setRotation, toDegrees, seconds);
}

Tween resize(const Ref<Node>& node, Vec2 to, float seconds) {
    return animate(node, &Node::size, &Node::setSize, to, seconds);
}

Tween fade(const Ref<Node>& node, float to, float seconds) {
    return animate(node, &Node::alpha, &Node::setAlpha, to, seconds);
}

Tween color(const Ref<Graphic>& graphic, const Color& to, float seconds) {
    return animate(graphic, &Graphic::color, &Graphic::setColor, to, seconds);
}

Tween fill(const Ref<Image>& image, float to, float seconds) {
    return animate(image, &Image::fillAmount, &Image::setFillAmount, to, seconds);
}

Tween number(const Ref<Object>& target, float from, float to, double seconds, Callback<float> report) {
    // Starts from the value given and not from one read at the beginning; the target only decides
    // how long the tween may live.
    return Tween(make(target, seconds, [=](double t) { report(mix(from, to, static_cast<float>(t))); }));
}

Tween integer(const Ref<Object>& target, int from, int to, double seconds, Callback<int> report) {
    // Rounds to the nearest whole number: halfway from 0 to 3 is 1.5 and reports 2.
    return Tween(
        make(target, seconds, [=](double t) { report(static_cast<int>(std::llround(std::lerp(from, to, t)))); }));
}

Tween progress(const Ref<Object>& target, double seconds, Callback<double> report) {
    // The callback receives eased progress, so a caller that wants plain time has to set
    // Ease::Linear.
    return Tween(make(target, seconds, std::move(report)));
}

Sequence sequence(const Ref<Object>& target) {
    const Sequence result(make(target, 0, {}));
    // The eased progress is the sequence's own clock, so any other curve would warp the timing of
    // all its parts.
    result.ease(Ease::Linear);
    return result;
}

void killAll(const Ref<Object>& target) {
    if (!target) return;
    // Only marks them, which makes this usable from a callback while advanceAll() walks the list.
    // Tweens handed to a sequence leave the list at the next advance; after that, the sequence's
    // own target counts here.
    for (const auto& state : *running) state->over |= state->target == target;
}

bool isTweening(const Ref<Object>& target) {
    return target && std::ranges::any_of(
                         *running, [&](const auto& state) { return state->target == target && state->isAlive(); });
}

void advanceAll(float seconds) {
    // The count is fixed beforehand, so tweens created by a callback wait for the next call. The
    // list may reallocate meanwhile, but `state` refers to the tween itself and not to its slot.
    for (size_t i = 0, count = running->size(); i < count; ++i) {
        TweenState& state = *(*running)[i];
        if (!state.inSequence) state.seek(state.elapsed + seconds);
    }
    // Tweens in a sequence are dropped from the list, but its `parts` keep them alive.
    std::erase_if(*running, [](const auto& state) { return state->inSequence || !state->isAlive(); });
}

}  // namespace tween
