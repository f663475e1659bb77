#pragma once

#include "platform/ui/Graphic.h"

// `Contain` keeps the picture's shape within the node and `Cover` crops it to fill the node.
// A nine-slice picture always stretches.
NAMED_ENUM(ImageFit, Contain, Cover, Stretch);
NAMED_ENUM(FillDirection, Right, Left, Up, Down, Clockwise, Anticlockwise);

// Draws a sprite; nothing while it has none.
class Image : public Graphic {
public:
    const SpritePtr& sprite() const { return picture; }
    void setSprite(SpritePtr sprite);
    // Shows a whole texture, or the part of it given in fractions from its top left corner.
    void setTexture(TexturePtr texture, const Rect& area = {{0, 0}, {1, 1}});
    void setNativeSize();
    ImageFit fitMode() const { return fit; }
    void setFit(ImageFit mode);

    // How much of the picture shows, from 0 to 1.
    float fillAmount() const { return amount; }
    void setFillAmount(float fraction);

    void paint(Painter& painter, const Rect& box) override;
    float preferredSize(int axis) override;
    // Has the picture prepared ahead at the size that it will be drawn at, as far as the node's own size tells it
    // before the node is laid out: nothing for a node whose size its row or column gives it.
    void prepareAhead(Painter& painter) const;
    // That size, as far as the node's own size tells it; nothing where its row, column or parent gives it, unless the
    // size that a node filling its parent takes is given, such as that of what the screen will be shown in.
    std::optional<Vec2> sizeDrawnAhead(std::optional<Vec2> filled = {}) const;
    // The size that its picture is drawn at in a node of that size: a nine-slice picture's own.
    Vec2 sizeDrawnIn(Vec2 box) const;

private:
    void paintSliced(Painter& painter, Rect box) const;
    void paintSector(Painter& painter, const Rect& box) const;

    SpritePtr FIELD(picture);
    ImageFit FIELD(fit, ImageFit::Contain);
    float FIELD_AS(amount, "fillAmount", 1);
    FillDirection FIELD(fillDirection, FillDirection::Right);
};
