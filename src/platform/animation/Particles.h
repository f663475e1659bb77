#pragma once

#include "platform/ui/Graphic.h"

// Throws small pictures from its node. Pairs are "least most", and each particle draws its own value between them.
class Particles : public Graphic {
public:
    // Starts anew, taking away what is still flying.
    void play();
    // Emits no more.
    void stop();
    bool isPlaying() const { return playing || !flying.empty(); }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void paint(Painter& painter, const Rect& box) override;
    bool drawsFromFields() const override { return false; }

    bool FIELD(emitting, true);
    bool FIELD(playOnEnable, true);
    bool FIELD(loop);
    float FIELD(startDelay);
    // How long `rate` applies, and the period of a loop.
    float FIELD(duration, 1);
    // Particles at the start, and each second.
    int FIELD(burst);
    float FIELD(rate);
    Vec2 FIELD(lifetime, 0.6f);

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, size, angle, spin;
        Color color;
    };

    void emit();

    SpritePtr FIELD(picture);
    // Each particle is tinted between `color` and this.
    std::optional<Color> FIELD(otherColor);
    Vec2 FIELD(speed, 0.f);
    // Degrees, anticlockwise from the right.
    Vec2 FIELD(direction, 0.f, 360.f);
    // Particles are born anywhere in the node's rectangle, and this far out along their direction.
    float FIELD(startRadius);
    Vec2 FIELD(particleSize, 24.f);
    // The size at the end of its life, as a factor.
    float FIELD(endScale, 1);
    Vec2 FIELD(spin, 0.f);
    float FIELD(gravity);
    // How fast it slows down: the share of its speed lost in a second, roughly.
    float FIELD(drag);
    // The shares of its life spent fading in and out.
    Vec2 FIELD(fade, 0.f, 0.4f);

    std::vector<Particle> flying;
    float clock = 0;
    float owed = 0;
    bool playing = false;
    bool burstDone = false;
};
