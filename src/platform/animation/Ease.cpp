/*
 * Turns linear progress into eased progress with the curves of the tweeny library, for tweens and
 * clip keys alike.
 */
#include "platform/animation/Ease.h"

#include <tweeny/easing.h>

double applyEase(Ease ease, double progress) {
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    const auto run = [progress](auto curve) -> double { return curve.run(static_cast<float>(progress), 0.f, 1.f); };
    using Curve = tweeny::easing;
    // Linear breaks out and returns the progress unchanged, in full double precision; the other
    // curves are computed in float.
    switch (ease) {
        case Ease::Linear: break;
        case Ease::InSine: return run(Curve::sinusoidalIn);
        case Ease::OutSine: return run(Curve::sinusoidalOut);
        case Ease::InOutSine: return run(Curve::sinusoidalInOut);
        case Ease::InQuad: return run(Curve::quadraticIn);
        case Ease::OutQuad: return run(Curve::quadraticOut);
        case Ease::InOutQuad: return run(Curve::quadraticInOut);
        case Ease::InCubic: return run(Curve::cubicIn);
        case Ease::OutCubic: return run(Curve::cubicOut);
        case Ease::InOutCubic: return run(Curve::cubicInOut);
        case Ease::InQuint: return run(Curve::quinticIn);
        case Ease::OutQuint: return run(Curve::quinticOut);
        case Ease::InExpo: return run(Curve::exponentialIn);
        case Ease::OutExpo: return run(Curve::exponentialOut);
        case Ease::InOutExpo: return run(Curve::exponentialInOut);
        case Ease::InBack: return run(Curve::backIn);
        case Ease::OutBack: return run(Curve::backOut);
        case Ease::InOutBack: return run(Curve::backInOut);
        case Ease::OutElastic: return run(Curve::elasticOut);
        case Ease::OutBounce: return run(Curve::bounceOut);
    }
    return progress;
}
