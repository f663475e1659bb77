#include "framework/utils/MMath.h"

#include "platform/Host.h"
#include "platform/core/PerRun.h"
#include "platform/device/Clock.h"

namespace {

struct Seeded {
    Random generator{static_cast<uint64_t>(Host::clock().secondsSinceBoot())};
};

PerRun<Seeded> seeded;

}  // namespace

Random& MMath::mRandom() {
    return seeded->generator;
}

int MMath::Random(int min, int max) {
    if (max < min) checked::fail(fmt::format("a random number from {} to {} was asked for", min, max));
    return mRandom().range(min, max);
}

int MMath::Random(int max) {
    return Random(0, max);
}

double MMath::Random() {
    return std::ldexp(mRandom().next(), -32);
}
