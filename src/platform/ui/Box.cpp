#include "platform/ui/Box.h"

#include "platform/render/Painter.h"

void Box::paint(Painter& painter, const Rect& box) {
    painter.mayCoverCanvas(box);
    const auto draw = [&](const Rect& where, Painter::Shape shape, const Color& top, const Color& bottom,
                          const std::optional<Rect>& hidden = std::nullopt) {
        painter.roundedBox(where, shape, Painter::grayed(top, gray()), Painter::grayed(bottom, gray()), hidden);
    };
    const Rect face{box.min + Vec2(0, lip), box.max};
    // The face ends under the middle of an opaque border, or its colour would show along the outer edge.
    const float inset = borderColor.a == 1 ? border / 2 : 0;
    const Rect faceDrawn = face.grown(-inset);
    const Painter::Shape faceShape{std::max(radius - inset, 0.f)};
    const Color top = color(), bottom = bottomColor.value_or(color());
    // What a solid face hides of the shadow and the lip under it is not drawn.
    const std::optional<Rect> hidden =
        painter.hidesBelow(top, bottom) ? painter.solidMiddle(faceDrawn, faceShape) : std::nullopt;
    if (shadow > 0) {
        constexpr Color shade{0.3f, 0.15f, 0.05f, 0.28f};
        const Vec2 drop(0, shadow * 0.6f);
        draw({box.min - drop, box.max - drop}, {.radius = radius, .blur = shadow}, shade, shade, hidden);
    }
    if (lip > 0) draw({box.min, box.max - Vec2(0, lip)}, {radius}, lipColor, lipColor, hidden);
    draw(faceDrawn, faceShape, top, bottom);
    if (border > 0) draw(face, {.radius = radius, .ring = border}, borderColor, borderColor);
}

COMPONENT(Box);
