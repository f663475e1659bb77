#pragma once

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"

class Painter;

// `Full` is for controls that cannot be used; `Faded` keeps enough colour for an item to be recognised.
// Dimmed keeps the colours, darker: for what is not yet possible rather than not possible.
NAMED_ENUM(Gray, None, Full, Faded, Dimmed);

// A component that draws within its node. Disabled, it draws nothing.
class Graphic : public Component {
public:
    const Color& color() const { return tint; }
    void setColor(const Color& color);
    void setOpacity(float alpha) { setColor(tint.withAlpha(alpha)); }
    Gray gray() const { return grayMode; }
    void setGray(Gray mode);

    // The box is the node's rectangle, around its pivot.
    virtual void paint(Painter& painter, const Rect& box) = 0;
    void onFieldsChanged() override;

private:
    Color FIELD_AS(tint, "color");
    Gray FIELD_AS(grayMode, "gray", Gray::None);
};
