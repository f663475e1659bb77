#include "platform/ui/Box.h"

#include "platform/render/Painter.h"

void Box::paint(Painter& painter, const Rect& box) {
    painter.mayCoverCanvas(box);
    const auto draw = [&](const Rect& where, Painter::Shape shape, const Color& top, const Color& bottom) {
        painter.roundedBox(where, shape, Painter::grayed(top, gray()), Painter::grayed(bottom, gray()));
    };
    if (shadow > 0) {
        constexpr Color shade{0.3f, 0.15f, 0.05f, 0.28f};
        const Vec2 drop(0, shadow * 0.6f);
        draw({box.min - drop, box.max - drop}, {.radius = radius, .blur = shadow}, shade, shade);
    }
    if (lip > 0) draw({box.min, box.max - Vec2(0, lip)}, {radius}, lipColor, lipColor);

    const Rect face{box.min + Vec2(0, lip), box.max};
    // The face ends under the middle of an opaque border, or its colour would show along the outer edge.
    const float inset = borderColor.a == 1 ? border / 2 : 0;
    draw(face.grown(-inset), {std::max(radius - inset, 0.f)}, color(), bottomColor.value_or(color()));
    if (border > 0) draw(face, {.radius = radius, .ring = border}, borderColor, borderColor);
}

COMPONENT(Box);
