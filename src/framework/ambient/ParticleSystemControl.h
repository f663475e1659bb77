#pragma once

#include "platform/scene/Node.h"

class Particles;

// How long effects take, in seconds.
namespace ParticleSystemExtend {

// 0 for none and for one that does not emit; -1 for one that loops, unless loops are allowed.
float GetDuration(const Ref<Particles>& particle, bool allowLoop = false);
// The longest on the node, or on it and below; -1 when there is none.
float GetParticleDuration(const Ref<Node>& object, bool includeChildren = true, bool includeInactive = false,
                          bool allowLoop = false);

}  // namespace ParticleSystemExtend

// Plays the effects of its node, and reports once for each play that they have finished or were hidden.
class ParticleSystemControl : public Component {
public:
    // It destroys its node at the end, in place of `endCall`.
    bool FIELD(bDestroySelf);
    Callback<> endCall;

    void Play();
    void setEndCall(Callback<> _endcall) { endCall = std::move(_endcall); }

    void start() override;
    void onDisable() override { reportEnd(); }

private:
    void beginEndWait();
    Routine waitForEnd();
    void reportEnd();

    bool isPending = false;
    bool hasPlayed = false;
};
