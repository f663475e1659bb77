/*
 * Names the easing curves and declares the function that applies them.
 */
#pragma once

#include "platform/core/Enum.h"

NAMED_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuint,
           OutQuint, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, OutElastic, OutBounce);

// Tweens start out with this curve; clip tracks have their own default, InOutSine.
constexpr Ease defaultEase = Ease::OutQuad;

// Exactly 0 at 0 and 1 at 1.
double applyEase(Ease ease, double progress);
