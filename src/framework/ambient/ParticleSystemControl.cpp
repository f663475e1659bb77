/*
 * Times effects from their settings instead of watching them. `Play` or `start` begins a wait for
 * the longest effect, and `isPending` lets either the end of that wait or the disabling of the
 * component report, whichever comes first.
 */
#include "framework/ambient/ParticleSystemControl.h"

#include "platform/animation/Particles.h"

COMPONENT(ParticleSystemControl);

namespace {
constexpr float neverEnds = -1;
}

float ParticleSystemExtend::GetDuration(const Ref<Particles>& particle, bool allowLoop) {
    if (!particle || !particle->emitting) return 0;
    if (particle->loop && !allowLoop) return neverEnds;
    const float longestLife = particle->lifetime.y;
    // With delay 1, duration 3 and longest life 2, this gives 4 when the rate is positive and 3
    // when it is 0.
    return particle->startDelay + (particle->rate > 0 ? std::max(particle->duration, longestLife) : longestLife);
}

float ParticleSystemExtend::GetParticleDuration(const Ref<Node>& object, bool includeChildren, bool includeInactive,
                                                bool allowLoop) {
    if (!includeChildren) {
        const Ref<Particles> own = object->get<Particles>();
        return own ? GetDuration(own, allowLoop) : neverEnds;
    }
    // Any finite effect beats -1, so a loop beside a 2-second effect gives 2.
    float longest = neverEnds;
    for (const auto& effect : object->getAllInChildren<Particles>(includeInactive)) {
        longest = std::max(longest, GetDuration(effect, allowLoop));
    }
    return longest;
}

void ParticleSystemControl::start() {
    if (bDestroySelf) endCall = {node(), &Node::destroy};
    // A `Play` before `start` already has its wait running, which a second call would restart.
    if (!hasPlayed) beginEndWait();
}

// An effect's children are part of it, so they play with it.
void ParticleSystemControl::Play() {
    for (const auto& effect : self().getAllInChildren<Particles>()) effect->play();
    beginEndWait();
}

void ParticleSystemControl::beginEndWait() {
    isPending = hasPlayed = true;
    stopAllRoutines();
    startRoutine(waitForEnd());
}

Routine ParticleSystemControl::waitForEnd() {
    co_await seconds(ParticleSystemExtend::GetParticleDuration(node()));
    reportEnd();
}

void ParticleSystemControl::reportEnd() {
    // Cleared before the call, so an `endCall` that hides the node can't report twice.
    if (std::exchange(isPending, false)) endCall();
}
