#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/ui/Graphic.h"

// A rounded rectangle in its colour, sharp at any size: cards, pills, wells and masks.
class Box : public Graphic {
public:
    void paint(Painter& painter, const Rect& box) override;
    // What it is drawn from, made ahead for a screen not yet shown, as far as its size is known before it is laid out.
    void prepareAhead(Painter& painter) const;
    // The same held ready on the atlas's pages for as long as the holds live (`Painter::holdShape`), for a screen
    // that is surely shown in a moment.
    std::vector<std::shared_ptr<const void>> holdAhead(Painter& painter) const;

private:
    struct Parts;
    // The shapes that it is drawn from, each with the rectangle that it is drawn in, as far as its size is known
    // before it is laid out: for a hold, also as far as what lies above it tells.
    std::vector<std::pair<Rect, Painter::Shape>> shapesAhead(bool held) const;
    Parts partsOf(const Rect& box) const;

    // More than half the shorter side gives a pill or a disc.
    float FIELD(radius);
    // Makes it a gradient from `color` at the top.
    std::optional<Color> FIELD(bottomColor);
    float FIELD(border);
    Color FIELD(borderColor);
    // A darker edge along the bottom, inside the node.
    float FIELD(lip);
    Color FIELD(lipColor);
    // How far a soft shadow reaches.
    float FIELD(shadow);
};
