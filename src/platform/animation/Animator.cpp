/*
 * Plays clips from one queue of entries for each track: the front entry is shown and the others
 * wait. play() replaces a queue and queue() adds to one; update() then moves time on through
 * advance() and has showPoses() rebuild the poses from the entries. No pose carries over from
 * frame to frame, since the nodes listed in `posed` go back to rest first. When no track has
 * anything left to move, updates rest until queue() wakes them.
 */
#include "platform/animation/Animator.h"

#include "platform/core/FrameTime.h"
#include "platform/core/Random.h"
#include "platform/scene/Kit.h"

namespace {

// The ease runs anew between each two neighbouring keys, not once over the clip. With 5 keys and
// progress 0.6, position is 2.4, so the result lies between keys 2 and 3 at the eased value of
// 0.4. No keys give the rest value, and a single key holds throughout.
float sample(const std::vector<float>& keys, float progress, Ease ease, float atRest) {
    if (keys.size() < 2) return keys.empty() ? atRest : keys.front();
    const float position = progress * static_cast<float>(keys.size() - 1);
    // At progress 1 the position is the last key itself, so the index stops one short and the
    // fraction becomes 1.
    const size_t index = std::min(static_cast<size_t>(position), keys.size() - 2);
    return std::lerp(keys[index], keys[index + 1],
                     static_cast<float>(applyEase(ease, position - static_cast<float>(index))));
}

Pose withTrack(Pose pose, const ClipTrack& track, float progress) {
    const auto at = [&](const std::vector<float>& keys, float atRest) {
        return sample(keys, progress, track.ease, atRest);
    };
    // Builds on the pose given, so several tracks can move one node: offsets and rotation add up,
    // scales and alpha multiply. That is why the rest values are 0 for the former and 1 for the
    // latter.
    pose.offset += Vec2(at(track.x, 0), at(track.y, 0));
    pose.scale *= Vec2(at(track.scaleX, 1), at(track.scaleY, 1)) * at(track.scale, 1);
    pose.rotation += at(track.rotation, 0);
    pose.alpha *= at(track.alpha, 1);
    return pose;
}

}  // namespace

std::shared_ptr<const Clip> Animator::findClip(std::string_view name) const {
    for (const auto& clip : ownClips.list) {
        if (clip->name == name) return clip;
    }
    return Kit::shared().findClip(name);
}

float Animator::firstClipLength() const {
    const auto clip = firstClip.empty() && !ownClips.list.empty() ? ownClips.list.front() : findClip(firstClip);
    return clip ? clip->length : 0;
}

void Animator::addClip(std::shared_ptr<const Clip> clip) {
    ownClips.list.push_back(std::move(clip));
}

Animator::EntryPtr Animator::makeEntry(std::string_view name, std::optional<bool> loop) const {
    const auto clip = findClip(name);
    if (!clip) throw std::runtime_error(fmt::format("{} has no clip \"{}\"", self().name(), name));
    return std::make_shared<Entry>(Entry{clip, loop.value_or(clip->loop)});
}

Animator::EntryPtr Animator::play(std::string_view name, std::optional<bool> loop, int track) {
    delayLeft = 0;
    // An unknown name throws in here, before the track loses what it was playing.
    const EntryPtr entry = queue(name, loop, 0, track);
    // Drops the earlier entries together with the copy that queue() has just added behind them.
    tracks[track] = {entry};
    showPoses();
    return entry;
}

// The delay counts from the end of the entry in front. On an empty track the new entry is itself
// the front one and plays at once, whatever its delay.
Animator::EntryPtr Animator::queue(std::string_view name, std::optional<bool> loop, float delay, int track) {
    const EntryPtr entry = makeEntry(name, loop);
    entry->delay = delay;
    wakeUpdates();
    if (track >= std::ssize(tracks)) tracks.resize(track + 1);
    tracks.at(track).push_back(entry);
    return entry;
}

void Animator::stop() {
    for (auto& track : tracks) track.clear();
    showPoses();
}

std::string_view Animator::playing(int track) const {
    if (track >= std::ssize(tracks) || tracks[track].empty()) return {};
    const Entry& entry = *tracks[track].front();
    return entry.loop || entry.time < entry.clip->length ? std::string_view(entry.clip->name) : std::string_view();
}

void Animator::onEnable() {
    if (firstClip.empty() || (!tracks.empty() && !tracks.front().empty())) return;
    // play() sets `delayLeft` to 0, so the clip's delay has to be stored after it.
    const EntryPtr entry = play(firstClip);
    if (randomPhase) entry->time = Random::cosmetic().value() * entry->clip->length;
    delayLeft = clipDelay;
}

void Animator::onDisable() {
    stop();
}

void Animator::update() {
    if (delayLeft > 0) {
        delayLeft -= FrameTime::delta();
        return;
    }
    bool moving = false;
    for (int track = 0; track < std::ssize(tracks); ++track) {
        // A track that has ended with nothing behind it is left alone. With a successor waiting it
        // must still advance, or the delay would never run out.
        if (playing(track).empty() && tracks[track].size() < 2) continue;
        advance(track);
        moving = true;
    }
    if (moving) {
        showPoses();
    } else {
        // It holds its poses, and the frames do not visit it until it plays again.
        restUpdates();
    }
}

// A clip that has ended holds its last pose until another follows.
void Animator::advance(int track) {
    // Holds its own reference, because the entry may leave the queue below and is still needed for
    // its callback.
    const EntryPtr entry = tracks[track].front();
    const float length = entry->clip->length;
    const float before = entry->time;
    entry->time += FrameTime::delta() * entry->speed;
    const bool reachedEnd = before < length && entry->time >= length;

    const bool hasNext = tracks[track].size() > 1;
    // While a successor waits, time runs on past the end, even for a loop: with length 2 and a
    // delay of 0.5 the change comes at 2.5. Otherwise a loop wraps back below its length, which
    // lets `reachedEnd` come true again in each round.
    if (hasNext && entry->time >= length + tracks[track][1]->delay) {
        tracks[track].pop_front();
    } else if (entry->loop && !hasNext) {
        entry->time = std::fmod(entry->time, length);
    }
    // Comes last, since the callback may call play() or stop() and change the tracks.
    if (reachedEnd) entry->onComplete();
}

void Animator::showPoses() {
    // withTrack() adds to the pose it finds, so without this reset the motion would pile up from
    // frame to frame.
    for (const auto& node : posed) {
        if (node) node->setPose({});
    }
    posed.clear();
    for (const auto& entries : tracks) {
        if (entries.empty()) continue;
        const Entry& entry = *entries.front();
        const float rounds = entry.time / entry.clip->length;
        // A loop keeps only the fraction of its rounds, as its time may exceed the length while a
        // successor waits: 2.5 rounds show 0.5. Other clips stop at 1 and so hold their last pose.
        const float progress = entry.loop ? rounds - std::floor(rounds) : std::min(rounds, 1.f);
        for (const ClipTrack& track : entry.clip->tracks) {
            const Ref<Node> target = track.node.empty() ? node() : self().findBelow(track.node);
            if (!target) continue;
            target->setPose(withTrack(target->pose(), track, progress));
            posed.push_back(target);
        }
    }
}

COMPONENT(Animator);
