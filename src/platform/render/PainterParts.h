#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/render/Painter.h"

// What the painter's files share.
namespace painting {

enum class KeyKind : uint64_t { Picture, Glyph, Shape };

inline uint64_t keyOf(KeyKind kind, uint64_t subject, int first, int second) {
    return static_cast<uint64_t>(kind) << 62 | subject << 24 | static_cast<uint64_t>(first & 0xFFF) << 12 |
           (second & 0xFFF);
}

// A picture's size once halved that many times, as it is prepared.
inline std::pair<int, int> halvedSize(const Texture& texture, int halvings) {
    int width = texture.width(), height = texture.height();
    for (int i = 0; i < halvings; ++i) width = (width + 1) / 2, height = (height + 1) / 2;
    return {width, height};
}

// A picture is prepared at most that many times halved, for a node that small.
inline constexpr int mostHalvings = 3;

inline uint8_t toByte(float channel) {
    return static_cast<uint8_t>((channel < 0 ? 0 : channel > 1 ? 1 : channel) * 255 + 0.5f);
}

// A picture at so many halvings, in that grey, with the colours of its clear pixels spread from their neighbours and
// its clear cells counted, as the atlas takes it; with the rim that a shared page gives it, if asked.
Painter::Prepared prepare(const Texture& texture, int halvings, Gray gray, bool rimmed = false);

inline constexpr int largestRadius = 160;
inline constexpr float ringSteps = 4;

// A rounded box as drawn: its radius in canvas units and in pixels, the canvas units of one of those pixels, and its
// ring and blur in them.
struct Rounding {
    float radius;
    int radiusPixels;
    float unit;
    int ring, blur;

    Rounding(const Rect& box, Painter::Shape shape, float scale)
        : radius(std::min({std::max({shape.radius, shape.ring, shape.blur}), box.width() / 2, box.height() / 2})),
          radiusPixels(std::clamp(static_cast<int>(std::lround(radius * scale)), 1, largestRadius)),
          unit(radius * scale < 1 ? 1 / scale : radius / static_cast<float>(radiusPixels)),
          ring(static_cast<int>(std::lround(shape.ring / unit * ringSteps))),
          blur(static_cast<int>(std::lround(shape.blur / unit))) {}

    // The box as it is sliced, the length of its corners, and how far they shrink to fit.
    Rect sliced(const Rect& box) const { return box.grown(static_cast<float>(blur + 1) * unit); }
    float edge() const { return static_cast<float>(radiusPixels + blur + 1) * unit; }
    float fit(const Rect& box) const {
        const Rect drawn = sliced(box);
        return std::min({1.f, drawn.width() / (2 * edge()), drawn.height() / (2 * edge())});
    }
};

// OpenGL draws into a texture upside down, and so settles an edge that falls on the middle of a row the other way
// there: where two shapes meet on it, the screen gives the row to the one above and a texture to the one below, and a
// shape's first or last row is drawn in one and not in the other. The rasteriser takes a corner to lie there when it
// is within half of its step of a 256th of a pixel from the middle. Such a corner is put a step below the middle, where
// both give the row to the shape above, as the screen did.
inline float offRowMiddle(float y) {
    constexpr float step = 1.f / 256;
    const float middle = std::floor(y) + 0.5f;
    return std::abs(y - middle) <= step / 2 ? middle + step : y;
}

}  // namespace painting

// Here, where the painter's files see it, so that placing each corner of a frame does not call out for it.
inline Vec2 Painter::pixelOf(Vec2 onCanvas) const {
    const Vec2 origin = canvasCenter + (run ? runNudge : Vec2(0));
    const auto placed = [this](float pixel) { return cornersOnPixels ? std::round(pixel) : pixel; };
    return {placed(origin.x + onCanvas.x * scale), painting::offRowMiddle(placed(origin.y - onCanvas.y * scale))};
}
