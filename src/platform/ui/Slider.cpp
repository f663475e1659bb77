/*
 * Clamps a fraction, passes it to the image's fill and signals when it changes.
 */
#include "platform/ui/Slider.h"

void Slider::setValue(float value) {
    value = value > 0 ? std::min(value, 1.f) : 0;
    if (fillImage) fillImage->setFillAmount(value);
    if (std::exchange(fraction, value) != value) onValueChanged(value);
}

void Slider::onCreate() {
    setValue(fraction);
}

COMPONENT(Slider);
