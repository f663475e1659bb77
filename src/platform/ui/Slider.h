#pragma once

#include "platform/core/Signal.h"
#include "platform/ui/Image.h"

// A progress bar: it shows a value from 0 to 1 as the fill amount of an image.
class Slider : public Component {
public:
    Signal<float> onValueChanged;

    float value() const { return fraction; }
    // Clamped; not a number counts as 0.
    void setValue(float value);

    void onCreate() override;

private:
    float FIELD_AS(fraction, "value");
    Ref<Image> FIELD(fillImage);
};
