/*
 * Swings the scale to 1.05, 0.95 and back to 1 at the default offset, after killing the previous
 * run so that two do not compete.
 */
#include "framework/motion/AT_ActionShake.h"

#include "framework/motion/ScaleSteps.h"

COMPONENT(AT_ActionShake);

void AT_ActionShake::play(bool heightOnly, Callback<> endCall) {
    seq.kill();
    seq = scaleInSteps(node(), {{1 + scaleOffset, 0.15f}, {1 - scaleOffset, 0.1f}, {1, 0.1f}}, defaultEase, heightOnly)
              .onComplete(std::move(endCall));
}
