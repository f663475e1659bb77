/*
 * Draws numbers from one generator, made on first use and kept in `seeded`, so each draw shifts
 * the ones after it.
 */
#include "framework/utils/MMath.h"

#include <fmt/format.h>

#include "platform/Host.h"
#include "platform/core/PerRun.h"
#include "platform/device/Clock.h"

namespace {

PerRun<std::optional<Random>> seeded;

}  // namespace

Random& MMath::mRandom() {
    if (!*seeded) seeded->emplace(Host::clock().secondsSinceBoot());
    return **seeded;
}

int MMath::Random(int min, int max) {
    if (max < min) checked::fail(fmt::format("a random number from {} to {} was asked for", min, max));
    return mRandom().range(min, max);
}

int MMath::Random(int max) {
    return Random(0, max);
}

double MMath::Random() {
    // Scales a 32-bit draw by 2 to the power -32: 2147483648 becomes 0.5.
    return std::ldexp(mRandom().next(), -32);
}
