#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"

class Painter;
struct DrawnShapes;

// `Full` is for controls that cannot be used; `Faded` keeps enough colour for an item to be recognised.
// Dimmed keeps the colours, darker: for what is not yet possible rather than not possible.
NAMED_ENUM(Gray, None, Full, Faded, Dimmed);

// A component that draws within its node. Disabled, it draws nothing.
class Graphic : public Component {
public:
    Graphic();
    ~Graphic() override;

    const Color& color() const { return tint; }
    void setColor(const Color& color);
    void setOpacity(float alpha) { setColor(tint.withAlpha(alpha)); }
    Gray gray() const { return grayMode; }
    void setGray(Gray mode);

    // The box is the node's rectangle, around its pivot.
    virtual void paint(Painter& painter, const Rect& box) = 0;
    void onFieldsChanged() override;
    void onDisable() override;

    // Another number after every change to what it draws, and never the same for two graphics: while it and where
    // the graphic stands stay the same, it draws the same shapes.
    uint64_t revision() const { return changes; }
    // Whether what it draws follows from its fields, its node and the pictures it draws alone, and not from what goes
    // on changing by itself.
    virtual bool drawsFromFields() const { return true; }

protected:
    // Every change to what it draws comes through here.
    void changedLooks() const;

private:
    friend class Painter;

    static uint64_t nextRevision();

    mutable uint64_t changes = nextRevision();
    // What it drew last, kept by the painter to draw again while nothing it draws from changes.
    std::unique_ptr<DrawnShapes> drawnShapes;
    Color FIELD_AS(tint, "color");
    Gray FIELD_AS(grayMode, "gray", Gray::None);
};
