#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/Checked.h"

// A small seedable generator that gives the same sequence on every machine.
class Random {
public:
    constexpr Random() = default;
    explicit Random(uint64_t seed) : state(seed) {}

    // The generator that the game's rules draw from.
    static Random& shared();
    // For sparkle and sway, so that what is on screen never shifts the rules' sequence.
    static Random& cosmetic();

    // Starts the sequence anew, unless the seed is pinned.
    void seed(uint64_t value);
    // Starts the sequence anew and ignores later seeds: for runs that must repeat.
    void pin(uint64_t value);

    uint32_t next();
    // From `from` up to but not including `to`; `from` when the two are equal.
    int range(int from, int to);
    // Both ends included.
    float range(float from, float to);
    // From 0 to 1, both included.
    float value();

    // Throws for an empty list.
    decltype(auto) pick(auto&& list) {
        if (list.empty()) checked::fail("a random entry of an empty list was asked for");
        return list[range(0, static_cast<int>(list.size()))];
    }
    void shuffle(auto& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[range(0, i + 1)]);
    }

private:
    uint64_t state = 0;
    bool pinned = false;
};
