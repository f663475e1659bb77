/*
 * Emits, moves and draws short-lived pictures. play() resets the emission clock; update() then
 * ages the particles in flight, drops the dead and emits new ones, and paint() works out size and
 * alpha from each one's age. stop() ends only the emission, so particles in flight live out their
 * time, while disabling removes them at once.
 */
#include "platform/animation/Particles.h"

#include "platform/core/FrameTime.h"
#include "platform/core/Random.h"
#include "platform/render/Painter.h"
#include "platform/scene/Scene.h"

namespace {

float drawFrom(Vec2 range) {
    return Random::cosmetic().range(range.x, range.y);
}

}  // namespace

void Particles::play() {
    flying.clear();
    // Starts below zero, and update() emits nothing until the clock reaches 0.
    clock = -startDelay;
    owed = 0;
    playing = true;
    burstDone = false;
}

void Particles::stop() {
    playing = false;
}

void Particles::onEnable() {
    if (playOnEnable) play();
}

void Particles::onDisable() {
    stop();
    flying.clear();
}

void Particles::update() {
    if (!isPlaying()) return;
    const float seconds = FrameTime::delta();
    // An exponential makes the slowing independent of the frame rate, as two half steps multiply
    // to one whole step. A drag of 1 leaves about 37% of the speed after a second.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : flying) {
        particle.age += seconds;
        particle.velocity.y -= gravity * seconds;
        particle.velocity *= slowing;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(flying, [](const Particle& particle) { return particle.age >= particle.life; });
    Scene::touch();

    clock += seconds;
    if (!playing || clock < 0) return;
    // Fractions of a particle carry over: at a rate of 10 and frames of 0.016 seconds, 0.16 is
    // added each time and the seventh frame emits the first one. The burst joins once per round.
    owed += rate * seconds + static_cast<float>(std::exchange(burstDone, true) ? 0 : burst);
    for (; owed >= 1; --owed) emit();
    if (clock < duration) return;
    playing = loop;
    // A new round starts from 0, so the start delay is not repeated, but the burst is.
    clock = 0;
    burstDone = false;
}

void Particles::emit() {
    if (!emitting) return;
    const Rect area = self().localRect();
    const Vec2 heading = Affine::from(Vec2(0), Vec2(1), drawFrom(direction)).xAxis;
    flying.push_back({.position = Vec2(drawFrom({area.min.x, area.max.x}), drawFrom({area.min.y, area.max.y})) +
                                  heading * startRadius,
                      .velocity = heading * drawFrom(speed),
                      .age = 0,
                      .life = drawFrom(lifetime),
                      .size = drawFrom(particleSize),
                      .angle = spin == Vec2(0) ? 0 : drawFrom({0, 360}),
                      .spin = drawFrom(spin),
                      .color = lerp(color(), otherColor.value_or(color()), Random::cosmetic().value())});
}

void Particles::paint(Painter& painter, const Rect&) {
    if (!picture || flying.empty()) return;
    // Scaled to a width of 1, so a particle's size is its width: a 64 by 32 picture gives (1,
    // 0.5).
    const Vec2 shape = picture->nativeSize() / picture->nativeSize().x;
    const Painter::Source source = painter.sourceOf(*picture, shape * particleSize.y * std::max(endScale, 1.f), gray());
    const Affine emitter = painter.transform;
    for (const Particle& particle : flying) {
        const float lived = particle.age / particle.life;
        // The lower of the two fades wins, and a share of 0 turns its fade off without dividing by
        // it. With a fade-out share of 0.4, a particle at 0.8 of its life has alpha 0.5.
        const float alpha = std::min({1.f, fade.x > 0 ? lived / fade.x : 1, fade.y > 0 ? (1 - lived) / fade.y : 1});
        // Grows or shrinks quickly at first: at half its life a particle has made 0.75 of the
        // change, so an `endScale` of 3 gives 2.5.
        const float size = particle.size * std::lerp(1.f, endScale, lived * (2 - lived));
        painter.transform = emitter * Affine::from(particle.position, shape * size, particle.angle);
        painter.quad(source, Rect::around(Vec2(0), Vec2(1)), particle.color.withAlpha(particle.color.a * alpha));
    }
    painter.transform = emitter;
}

COMPONENT(Particles);
