#pragma once

#include "platform/core/Random.h"

// The game's second generator, which the list helpers, orders and rankings draw from.
namespace MMath {

// Seeded from the time since the device started, unless a run has pinned it.
::Random& mRandom();

// From `min` up to but not including `max`; `min` when they are equal. Throws when `max` is the smaller.
int Random(int min, int max);
int Random(int max);
// From 0 up to but not including 1.
double Random();

}  // namespace MMath
