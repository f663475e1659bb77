#pragma once

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

// Blends the colour of the image on its node. Without an image it does nothing.
class ActionColorFill : public Component {
public:
    float FIELD(time, 0.5f);

    // From the present colour to this one.
    void ColorFill(const Color& color);
    // From this colour back to the present one.
    void ColorFillByStartColor(const Color& startColor);

    void onDestroy() override { fill.kill(); }

private:
    Tween fill;
};
