#pragma once

#include <cstdint>

namespace RaceEnd {

// Seconds until a race that ends at `endTime` is over, with two to spare; 0 when it has no end or is over.
int secondsLeft(int64_t endTime);

}  // namespace RaceEnd
