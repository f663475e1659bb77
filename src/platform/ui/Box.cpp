#include "platform/ui/Box.h"

#include "platform/render/Painter.h"
#include "platform/ui/Layout.h"

namespace {

constexpr Color shadowShade{0.3f, 0.15f, 0.05f, 0.28f};

}  // namespace

// Where its shadow, lip, face and border are drawn, and as what.
struct Box::Parts {
    Rect shadow;
    Painter::Shape shadowShape;
    Rect lip;
    Rect face;
    Painter::Shape faceShape;
    Rect border;
    Painter::Shape borderShape;
};

void Box::paint(Painter& painter, const Rect& box) {
    const Color top = color(), bottom = bottomColor.value_or(color());
    painter.mayCoverCanvas(box, std::min(top.a, bottom.a));
    // What a solid face hides of the shadow and the lip under it is not drawn.
    const Parts parts = partsOf(box);
    const std::optional<Rect> hidden =
        painter.hidesBelow(top, bottom) ? painter.solidMiddle(parts.face, parts.faceShape) : std::nullopt;
    const auto draw = [&](const Rect& where, Painter::Shape shape, const Color& upper, const Color& lower,
                          const std::optional<Rect>& under = std::nullopt) {
        painter.roundedBox(where, shape, Painter::grayed(upper, gray()), Painter::grayed(lower, gray()), under);
    };
    if (shadow > 0) draw(parts.shadow, parts.shadowShape, shadowShade, shadowShade, hidden);
    if (lip > 0) draw(parts.lip, {radius}, lipColor, lipColor, hidden);
    draw(parts.face, parts.faceShape, top, bottom);
    if (border > 0) draw(parts.border, parts.borderShape, borderColor, borderColor);
}

std::vector<std::pair<Rect, Painter::Shape>> Box::shapesAhead(bool held) const {
    const Node& node = self();
    // What the box is drawn from depends on its size only where a side is shorter than its corners are wide: a side
    // of fixed length decides it, and for a hold, of a screen surely shown in a moment, so does one that what lies
    // above it tells, such as a meter that fills a row of fixed height; one that the layout gives otherwise may still
    // change. A side that has no length yet, as in a hidden row of a list that no layout has reached, is taken to be
    // no shorter than the corners nor the other side.
    const float reach = std::max({radius, border, shadow});
    Vec2 size = node.size();
    for (const int axis : {0, 1}) {
        if (node.sizing(axis) == Sizing::Fixed) continue;
        if (const std::optional<float> told = held ? Layout::lengthAhead(node, axis) : std::nullopt) {
            size[axis] = *told;
            continue;
        }
        if (size[axis] <= 0) size[axis] = std::max(2 * reach, size[1 - axis]);
        if (size[axis] < 2 * reach) return {};
    }
    const Parts parts = partsOf({Vec2(0), size});
    std::vector<std::pair<Rect, Painter::Shape>> shapes;
    if (shadow > 0) shapes.emplace_back(parts.shadow, parts.shadowShape);
    if (lip > 0) shapes.emplace_back(parts.lip, Painter::Shape{radius});
    shapes.emplace_back(parts.face, parts.faceShape);
    if (border > 0) shapes.emplace_back(parts.border, parts.borderShape);
    return shapes;
}

void Box::prepareAhead(Painter& painter) const {
    for (const auto& [box, shape] : shapesAhead(false)) painter.prepareShapeAhead(box, shape);
}

std::vector<std::shared_ptr<const void>> Box::holdAhead(Painter& painter) const {
    std::vector<std::shared_ptr<const void>> holds;
    for (const auto& [box, shape] : shapesAhead(true)) {
        if (std::shared_ptr<const Painter::Held> held = painter.holdShape(box, shape)) holds.push_back(std::move(held));
    }
    return holds;
}

Box::Parts Box::partsOf(const Rect& box) const {
    const Rect face{box.min + Vec2(0, lip), box.max};
    // The face ends under the middle of an opaque border, or its colour would show along the outer edge.
    const float inset = borderColor.a == 1 ? border / 2 : 0;
    const Vec2 drop(0, shadow * 0.6f);
    return {.shadow = {box.min - drop, box.max - drop},
            .shadowShape = {.radius = radius, .blur = shadow},
            .lip = {box.min, box.max - Vec2(0, lip)},
            .face = face.grown(-inset),
            .faceShape = {std::max(radius - inset, 0.f)},
            .border = face,
            .borderShape = {.radius = radius, .ring = border}};
}

COMPONENT(Box);
