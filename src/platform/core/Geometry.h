#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

#include "platform/core/Codec.h"

// y grows upwards.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

float length(Vec2 vector);
float distance(Vec2 from, Vec2 to);

inline Vec2 lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}

// One step of a critically damped approach that takes about `smoothTime` seconds. It updates the velocity.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect around(Vec2 center, Vec2 size) { return {center - size / 2.f, center + size / 2.f}; }

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) / 2.f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool overlaps(const Rect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    Rect intersection(const Rect& other) const;
    Rect grown(float margin) const { return {min - margin, max + margin}; }
    bool operator==(const Rect&) const = default;
};

// Distances from the four edges of a box.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 total() const { return {left + right, top + bottom}; }
    Rect shrink(const Rect& box) const { return {box.min + Vec2(left, bottom), box.max - Vec2(right, top)}; }
    bool operator==(const Insets&) const = default;
};

// Scales, turns and then moves a point.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0};

    static Affine from(Vec2 position, Vec2 scale, float degrees);

    Vec2 apply(Vec2 point) const {
        return {origin.x + xAxis.x * point.x + yAxis.x * point.y, origin.y + xAxis.y * point.x + yAxis.y * point.y};
    }
    // The upright box around a transformed one.
    Rect apply(const Rect& box) const;
    // First `inner`, then this.
    Affine operator*(const Affine& inner) const;
    // A transform squashed flat has no inverse; it maps everything to the origin.
    Affine inverse() const;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> parse(std::string_view hex);

    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

Color lerp(const Color& from, const Color& to, float t);

// "x y", one number for both, or [x, y].
template <>
struct Codec<Vec2> {
    static void read(const Json& source, Vec2& value);
    static void write(Json& target, Vec2 value);
};

// "all", "horizontal vertical" or "left top right bottom".
template <>
struct Codec<Insets> {
    static void read(const Json& source, Insets& value);
    static void write(Json& target, const Insets& value);
};

template <>
struct Codec<Color> {
    static void read(const Json& source, Color& value);
    static void write(Json& target, const Color& value);
};
