/*
 * Runs one linear colour tween at a time on the node's image. Both entry points end in
 * ColorFill(), which kills the earlier tween first.
 */
#include "framework/motion/ActionColorFill.h"

#include "platform/ui/Image.h"

COMPONENT(ActionColorFill);

void ActionColorFill::ColorFill(const Color& color) {
    fill.kill();
    if (const Ref<Image> image = self().get<Image>()) fill = tween::color(image, color, time).ease(Ease::Linear);
}

void ActionColorFill::ColorFillByStartColor(const Color& startColor) {
    const Ref<Image> image = self().get<Image>();
    if (!image) return;
    // Must be read before the start colour overwrites it, as it is the target of the blend.
    const Color endColor = image->color();
    image->setColor(startColor);
    ColorFill(endColor);
}
