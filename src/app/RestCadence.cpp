#include "app/RestCadence.h"

#include <algorithm>
#include <utility>

// A stride keeps its pace for one frame more: across a turn, such as the hand's at each end of its drag, the step
// from one frame to the next comes out short, or as nothing at all where the turn falls halfway between them, and
// the frame after it, at the pace of what breathes, would jump twice as far.
int RestCadence::next(bool atRest, bool showedNew, float longestStep) {
    const bool strides = showedNew && longestStep > breathingStep;
    const bool keepsStriding = std::exchange(strodeLast, strides) || strides;
    if (keepsStriding) {
        restFrames = stridingFrames;
    } else {
        restFrames = !atRest || showedNew ? firstRestFrames : std::min(2 * restFrames, mostRestFrames);
    }
    return restFrames;
}
