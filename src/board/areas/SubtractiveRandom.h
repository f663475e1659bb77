#pragma once

#include <array>
#include <cstdint>

// Knuth's subtractive generator. Every device must draw the same numbers from the same seed, so its arithmetic is
// fixed to the bit, overflow included.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);

    int32_t next();
    // From 0, or from `low`, up to but not including the limit.
    int below(int limit);
    int range(int low, int limit) { return low + below(limit - low); }

private:
    static constexpr int length = 55;

    // The first entry is unused.
    std::array<int32_t, length + 1> state{};
    int inext = 0;
    int inextp = 21;
};
