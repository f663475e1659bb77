#include "lab/play/Stage.h"

#include <cmath>

int Stage::framesIn(double seconds) const {
    // The margin keeps a whole number of frames from being rounded up to one more.
    return static_cast<int>(std::ceil(seconds / frameSeconds() - 0.01));
}

void Stage::wait(double seconds) {
    frames(framesIn(seconds));
}

bool Stage::waitUntil(const std::function<bool()>& condition, double seconds) {
    for (int left = framesIn(seconds); !condition(); --left) {
        if (left <= 0) return false;
        frames();
    }
    return true;
}
