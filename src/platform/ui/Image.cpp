/*
 * Draws a sprite in its node, fitted, cropped, stretched or partly filled. Painting chooses
 * between a nine-slice, a sector for clockwise fills and a plain quad. The same size rules are
 * worked out again before layout, so that the picture can be prepared at the size it will be drawn
 * at.
 */
#include "platform/ui/Image.h"

#include "platform/render/Painter.h"
#include "platform/scene/Scene.h"

namespace {

constexpr Rect wholePicture{{0, 0}, {1, 1}};

bool isSliced(const Sprite& sprite) {
    return sprite.texture->slice() != Insets{};
}

// Cuts away the missing share from the end that the fill moves towards: a box 200 wide at 0.25 to
// the right loses 150 from its right side. The clockwise directions leave the box whole, as
// paintSector handles them.
Rect filledPart(Rect box, FillDirection direction, float amount) {
    const Vec2 missing = box.size() * (1 - amount);
    if (direction == FillDirection::Right) box.max.x -= missing.x;
    if (direction == FillDirection::Left) box.min.x += missing.x;
    if (direction == FillDirection::Up) box.max.y -= missing.y;
    if (direction == FillDirection::Down) box.min.y += missing.y;
    return box;
}

// Where a point of the box lies on the picture that covers it.
Vec2 fractionAt(Vec2 point, const Rect& box) {
    return Vec2(point.x - box.min.x, box.max.y - point.y) / box.size();
}

}  // namespace

void Image::setSprite(SpritePtr sprite) {
    if (picture == sprite) return;
    picture = std::move(sprite);
    changedLooks();
    // Only a side that fits its content takes its length from the picture, so other nodes are
    // spared a new layout.
    if (self().sizing(0) == Sizing::Fit || self().sizing(1) == Sizing::Fit) self().invalidateLayout();
}

void Image::setTexture(TexturePtr texture, const Rect& area) {
    setSprite(texture ? std::make_shared<Sprite>(Sprite{std::move(texture), area, {}}) : nullptr);
}

void Image::setNativeSize() {
    if (picture) self().setSize(picture->nativeSize());
}

void Image::setFit(ImageFit mode) {
    fit = mode;
    changedLooks();
}

void Image::setFillAmount(float fraction) {
    // Written so that a fraction that is not a number also gives 0.
    amount = fraction > 0 ? std::min(fraction, 1.f) : 0;
    changedLooks();
}

float Image::preferredSize(int axis) {
    if (!picture || isSliced(*picture)) return -1;
    const Vec2 native = picture->nativeSize();
    const int other = 1 - axis;
    // Layout solves widths before heights, so the width can be relied on when the height is asked
    // for, while the height counts for the width only if fixed. A 200 by 100 picture laid out 300
    // wide asks for a height of 150.
    const bool otherIsKnown = axis == 1 || self().sizing(other) == Sizing::Fixed;
    return otherIsKnown ? self().size()[other] * native[axis] / native[other] : native[axis];
}

void Image::paint(Painter& painter, const Rect& box) {
    if (!picture || amount <= 0 || box.empty()) return;
    if (isSliced(*picture)) return paintSliced(painter, box);

    const Vec2 native = picture->nativeSize();
    const Vec2 room = box.size() / native;
    // For a 200 by 100 picture in a 100 by 100 box the ratios are 0.5 and 1: Contain draws it 100
    // by 50, Cover 200 by 100.
    const float factor = fit == ImageFit::Cover ? std::max(room.x, room.y) : std::min(room.x, room.y);
    const Rect whole = fit == ImageFit::Stretch ? box : Rect::around(box.center(), native * factor);
    const bool radial = fillDirection == FillDirection::Clockwise || fillDirection == FillDirection::Anticlockwise;
    if (radial && amount < 1) return paintSector(painter, whole);

    const Painter::Source source = painter.sourceOf(*picture, whole.size(), gray());
    if (amount == 1 && fit != ImageFit::Cover) return painter.quad(source, whole, color(), wholePicture);
    // Under Cover the picture reaches past the box, so it is cropped first and then filled. In
    // that example the middle 100 of 200 shows, which is 0.25 to 0.75 of the picture's width.
    const Rect shown = filledPart(whole.intersection(box), fillDirection, amount);
    painter.quad(source, shown, color(),
                 {fractionAt({shown.min.x, shown.max.y}, whole), fractionAt({shown.max.x, shown.min.y}, whole)});
}

void Image::prepareAhead(Painter& painter) const {
    if (const std::optional<Vec2> size = sizeDrawnAhead()) painter.prepareAhead(picture, *size);
}

std::optional<Vec2> Image::sizeDrawnAhead(std::optional<Vec2> filled) const {
    if (!picture) return std::nullopt;
    const Vec2 native = picture->nativeSize();
    if (isSliced(*picture)) return native;
    const Node& node = self();
    const bool fills[] = {node.sizing(0) == Sizing::Fill, node.sizing(1) == Sizing::Fill};
    // The given size stands for the filling sides only of a node directly below the root; deeper
    // down, the parent may have another size.
    if ((fills[0] || fills[1]) && (!filled || !node.parent() || node.parent()->parent())) return std::nullopt;
    const bool isFixed[] = {node.sizing(0) == Sizing::Fixed || fills[0], node.sizing(1) == Sizing::Fixed || fills[1]};
    if (!isFixed[0] && !isFixed[1]) return native;
    const Vec2 size(fills[0] ? filled->x : node.size().x, fills[1] ? filled->y : node.size().y);
    if (isFixed[0] != isFixed[1]) {
        // The other side follows the picture's shape.
        const int axis = isFixed[0] ? 0 : 1;
        return native * (size[axis] / native[axis]);
    }
    return sizeDrawnIn(size);
}

Vec2 Image::sizeDrawnIn(Vec2 box) const {
    const Vec2 native = picture ? picture->nativeSize() : Vec2(0);
    if (!picture || isSliced(*picture)) return native;
    const Vec2 room = box / native;
    const float factor = fit == ImageFit::Cover ? std::max(room.x, room.y) : std::min(room.x, room.y);
    return fit == ImageFit::Stretch ? box : native * factor;
}

// A partly filled bar is drawn shorter, so that both of its ends stay round.
void Image::paintSliced(Painter& painter, Rect box) const {
    const Insets& border = picture->texture->slice();
    const Vec2 native = picture->nativeSize();
    // The slice borders as fractions of the picture, to go with the same borders given as lengths.
    const Insets cut{border.left / native.x, border.top / native.y, border.right / native.x, border.bottom / native.y};
    painter.sliced(painter.sourceOf(*picture, native, gray()), filledPart(box, fillDirection, amount), border, cut,
                   color(), color());
}

// Sweeps from twelve o'clock, one triangle for each eighth of the box.
void Image::paintSector(Painter& painter, const Rect& box) const {
    const Painter::Source source = painter.sourceOf(*picture, box.size(), gray());
    const auto corner = [&](Vec2 point) { return Painter::Corner{point, fractionAt(point, box), color()}; };
    const auto onEdge = [&](float turn) {
        const Vec2 way =
            Affine::from(Vec2(0), Vec2(1), (fillDirection == FillDirection::Clockwise ? -360 : 360) * turn).yAxis;
        // Dividing by the longer component stretches the direction until it meets the box's edge:
        // an eighth of a turn clockwise gives (1, 1), the top right corner.
        return corner(box.center() + way / std::max(std::abs(way.x), std::abs(way.y)) * box.size() / 2.f);
    };
    // The corners lie at odd eighths, so no triangle has to reach around one. An amount of 0.3
    // takes three triangles, the last from 0.25 to 0.3.
    constexpr float eighth = 0.125f;
    for (float from = 0; from < amount; from += eighth) {
        const Painter::Corner triangle[] = {corner(box.center()), onEdge(from),
                                            onEdge(std::min(from + eighth, amount))};
        painter.polygon(source, triangle);
    }
}

COMPONENT(Image);
