#include <algorithm>

#include "platform/render/PainterParts.h"

using painting::Rounding;

namespace {

// The largest upright rectangle inside the rectangle as the transform places it, none where the transform squashes it
// flat; the rectangle itself where the transform does not turn it. The placed rectangle is its middle and two half
// sides, and a point lies in it where it is no more than one of each from the middle: an upright rectangle about the
// middle, `across` and `down` from it each way, does where a1 * across + b1 * down and a2 * across + b2 * down are at
// most 1. Of the best rectangle under either bound alone and the one where both meet, the largest that keeps both.
std::optional<Rect> uprightInside(const Affine& transform, const Rect& box) {
    constexpr float slant = 1e-4f;
    if (std::abs(transform.xAxis.y) <= slant && std::abs(transform.yAxis.x) <= slant) return transform.apply(box);
    const Vec2 u = transform.xAxis * (box.width() / 2), v = transform.yAxis * (box.height() / 2);
    const float determinant = u.x * v.y - v.x * u.y;
    constexpr float flat = 1e-6f;
    if (std::abs(determinant) < flat) return std::nullopt;
    const float a1 = std::abs(v.y / determinant), b1 = std::abs(v.x / determinant);
    const float a2 = std::abs(u.y / determinant), b2 = std::abs(u.x / determinant);
    const auto keepsBoth = [&](Vec2 half) {
        constexpr float rounding = 1e-4f;
        return half.x >= 0 && half.y >= 0 && a1 * half.x + b1 * half.y <= 1 + rounding &&
               a2 * half.x + b2 * half.y <= 1 + rounding;
    };
    std::optional<Vec2> best;
    const auto consider = [&](Vec2 half) {
        if (keepsBoth(half) && (!best || half.x * half.y > best->x * best->y)) best = half;
    };
    if (a1 > 0 && b1 > 0) consider({1 / (2 * a1), 1 / (2 * b1)});
    if (a2 > 0 && b2 > 0) consider({1 / (2 * a2), 1 / (2 * b2)});
    if (const float meeting = a1 * b2 - a2 * b1; std::abs(meeting) > flat)
        consider({(b2 - b1) / meeting, (a1 - a2) / meeting});
    if (!best) return std::nullopt;
    const Vec2 middle = transform.apply(box.center());
    return Rect{middle - *best, middle + *best};
}

}  // namespace

// A rectangle of the node, wholly opaque from that vertex on, less a pixel all round for its smoothed edges. Turned, it
// hides the upright rectangle inside it.
std::optional<Rect> Painter::hiddenPixels(const Rect& onNode) const {
    const std::optional<Rect> placed = uprightInside(transform, onNode);
    if (!placed) return std::nullopt;
    const Rect onCanvas = placed->intersection(clip);
    if (onCanvas.empty()) return std::nullopt;
    const Vec2 origin = canvasCenter + (run ? runNudge : Vec2(0));
    const Rect inside{
        {std::ceil(origin.x + onCanvas.min.x * scale + 1), std::ceil(origin.y - onCanvas.max.y * scale + 1)},
        {std::floor(origin.x + onCanvas.max.x * scale - 1), std::floor(origin.y - onCanvas.min.y * scale - 1)}};
    if (inside.empty()) return std::nullopt;
    return inside;
}

void Painter::keepOpaque(const Rect& onNode, int vertex) {
    if (vertex < 0) return;
    const std::optional<Rect> hidden = hiddenPixels(onNode);
    if (!hidden) {
        // Placed otherwise, it may hide something after all.
        if (drawing) drawing->hidingNothing.push_back(onNode);
        return;
    }
    const Rect inside = *hidden;
    opaque.push_back({inside, vertex});
    if (!drawing) return;
    // Drawn again, it is kept from where the same shape goes then.
    const auto shape = std::ranges::find(drawing->steps, vertex, &Step::at);
    if (shape == drawing->steps.end() || std::ranges::count(drawing->steps, vertex, &Step::at) != 1) {
        drawing->isWhole = false;
        return;
    }
    drawing->steps.push_back({.kind = Step::Kind::Hidden,
                              .first = static_cast<int>(shape - drawing->steps.begin()),
                              .bounds = inside,
                              .onNode = onNode});
}

std::optional<Rect> Painter::solidMiddle(const Rect& box, Shape shape) const {
    if (box.empty() || shape.ring > 0 || shape.blur > 0) return std::nullopt;
    const Rounding rounding(box, shape, scale);
    if (rounding.radius <= 0) return box;
    const Rect drawn = rounding.sliced(box);
    const float inside = rounding.edge() * rounding.fit(box);
    const Rect middle{drawn.min + inside, drawn.max - inside};
    if (middle.empty()) return std::nullopt;
    return middle;
}

float Painter::alphaInPicture() const {
    return run && !splitsLargeShapes && run->alpha > 0 ? alpha / run->alpha : alpha;
}

bool Painter::hidesBelow(const Color& top, const Color& bottom) const {
    return top.a >= 1 && bottom.a >= 1 && alphaInPicture() >= 1;
}

// The middle of a sliced picture, of a single colour from top to bottom, around the part of it that is hidden.
void Painter::middleAround(const Source& source, const Rect& cell, const Rect& cut, const Color& upper,
                           const Color& lower) {
    const Rect hidden = cell.intersection(*hiddenMiddle);
    const auto piece = [&](Rect part) {
        if (part.empty()) return;
        const auto u = [&](float x) { return std::lerp(cut.min.x, cut.max.x, (x - cell.min.x) / cell.width()); };
        const auto v = [&](float y) { return std::lerp(cut.min.y, cut.max.y, (cell.max.y - y) / cell.height()); };
        const auto color = [&](float y) { return lerp(upper, lower, (cell.max.y - y) / cell.height()); };
        const Corner corners[] = {{{part.min.x, part.max.y}, {u(part.min.x), v(part.max.y)}, color(part.max.y)},
                                  {part.max, {u(part.max.x), v(part.max.y)}, color(part.max.y)},
                                  {{part.max.x, part.min.y}, {u(part.max.x), v(part.min.y)}, color(part.min.y)},
                                  {part.min, {u(part.min.x), v(part.min.y)}, color(part.min.y)}};
        polygon(source, corners);
    };
    if (hidden.empty()) return piece(cell);
    piece({{cell.min.x, hidden.max.y}, cell.max});
    piece({cell.min, {cell.max.x, hidden.min.y}});
    piece({{cell.min.x, hidden.min.y}, {hidden.min.x, hidden.max.y}});
    piece({{hidden.max.x, hidden.min.y}, {cell.max.x, hidden.max.y}});
}

void Painter::mayCoverCanvas(const Rect& box, float opacity) {
    if (!coversCanvas(box)) {
        // Placed otherwise, it might.
        if (drawing) drawing->shortOfCanvas.push_back(box);
        return;
    }
    if (covers.empty() || covers.back() != batches.size()) covers.push_back(batches.size());
    isShaded = opacity * alpha < 1;
    startsBatch = true;
    if (!drawing) return;
    // Drawn again as it was, it shades what comes over it as it did.
    drawing->steps.push_back({.kind = Step::Kind::Cover, .isOpaque = !isShaded});
    drawing->placesWhole = false;
}

bool Painter::coversCanvas(const Rect& box) const {
    // Only an upright box can cover the canvas exactly.
    constexpr float slant = 1e-4f;
    if (std::abs(transform.xAxis.y) > slant || std::abs(transform.yAxis.x) > slant) return false;
    const Rect covered = transform.apply(box).intersection(clip);
    return covered.min.x <= canvas.min.x && covered.min.y <= canvas.min.y && covered.max.x >= canvas.max.x &&
           covered.max.y >= canvas.max.y;
}

// An upright rectangle of the shape just emitted, wholly opaque, hides what is under it but for its edge pixels.
void Painter::keepIfOpaque(std::span<const Vertex> made, int at) {
    if (made.size() != 4) return;
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vertex& corner : made) {
        if (corner.a != 255) return;
        bounds = {{std::min(bounds.min.x, corner.x), std::min(bounds.min.y, corner.y)},
                  {std::max(bounds.max.x, corner.x), std::max(bounds.max.y, corner.y)}};
    }
    for (const Vertex& corner : made) {
        if ((corner.x != bounds.min.x && corner.x != bounds.max.x) ||
            (corner.y != bounds.min.y && corner.y != bounds.max.y))
            return;
    }
    const Rect inside{{std::ceil(bounds.min.x + 1), std::ceil(bounds.min.y + 1)},
                      {std::floor(bounds.max.x - 1), std::floor(bounds.max.y - 1)}};
    if (!inside.empty()) opaque.push_back({inside, at});
}
