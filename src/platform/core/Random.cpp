/*
 * Draws numbers from a 64-bit state stepped by next(), on which both range() functions and value()
 * rest. The two shared generators live in PerRun, so RunState::reset() destroys them and the next
 * use creates new ones.
 */
#include "platform/core/Random.h"

#include "platform/core/PerRun.h"

namespace {
PerRun<Random> forRules;
PerRun<Random> forLooks;
}  // namespace

Random& Random::shared() {
    return *forRules;
}

Random& Random::cosmetic() {
    return *forLooks;
}

void Random::seed(uint64_t value) {
    // A pinned generator ignores later seeds.
    if (!pinned) state = value;
}

void Random::pin(uint64_t value) {
    state = value;
    pinned = true;
}

// SplitMix64.
uint32_t Random::next() {
    uint64_t mixed = state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return static_cast<uint32_t>((mixed ^ mixed >> 31) >> 32);
}

int Random::range(int from, int to) {
    const int64_t span = int64_t{to} - from;
    // The product's upper half scales the draw to 0 up to span - 1, so `to` is excluded: 2 to 5
    // gives 2, 3 or 4, and 5 to 2 gives 5, 4 or 3.
    const auto offset = static_cast<int64_t>(next() * static_cast<uint64_t>(std::abs(span)) >> 32);
    return static_cast<int>(span < 0 ? from - offset : from + offset);
}

float Random::range(float from, float to) {
    return from + (to - from) * value();
}

float Random::value() {
    constexpr uint32_t steps = (1 << 24) - 1;
    // 24 bits fit a float exactly, and both 0 and 1 can occur.
    return static_cast<float>(next() & steps) / steps;
}
