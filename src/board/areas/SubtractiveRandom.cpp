/*
 * Fills a ring of 55 numbers from the seed, then makes each draw the difference of two entries and
 * stores it over the first. Each draw changes the ring, so the order and number of draws matter as
 * much as the seed.
 */
#include "board/areas/SubtractiveRandom.h"

#include <cstdlib>
#include <limits>

namespace {

constexpr int32_t MBIG = std::numeric_limits<int32_t>::max();
constexpr int32_t MSEED = 161'803'398;
constexpr int seedingStride = 21;
constexpr int mixingPasses = 4;
constexpr int mixingLag = 30;

int32_t wrappingDifference(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t lifted(int32_t value) {
    return value < 0 ? value + MBIG : value;
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    int32_t previous = MSEED - (seed == std::numeric_limits<int32_t>::min() ? MBIG : std::abs(seed));
    state[length] = previous;
    int32_t current = 1;
    for (int i = 1; i < length; ++i) {
        // As 21 and 55 share no factor, the steps 21, 42, 8 and so on reach each entry from 1 to
        // 54 once.
        int32_t& entry = state[seedingStride * i % length];
        entry = current;
        current = lifted(wrappingDifference(previous, current));
        previous = entry;
    }
    for (int pass = 0; pass < mixingPasses; ++pass) {
        for (int i = 1; i <= length; ++i) {
            state[i] = lifted(wrappingDifference(state[i], state[1 + (i + mixingLag) % length]));
        }
    }
}

int32_t SubtractiveRandom::next() {
    inext = inext % length + 1;
    inextp = inextp % length + 1;
    const int32_t difference = wrappingDifference(state[inext], state[inextp]);
    // Without the step down from `MBIG`, `below` could return its own limit.
    return state[inext] = lifted(difference == MBIG ? MBIG - 1 : difference);
}

int SubtractiveRandom::below(int limit) {
    const double sample = next() * (1.0 / MBIG);
    return static_cast<int>(sample * limit);
}
