/*
 * Computes with boxes, transforms, damped motion and colours, and converts points, insets and
 * colours to and from JSON. An Affine is two axes and an origin, and its methods treat the axes as
 * directions and the origin as a point. The codecs of points and insets share `numbersIn`, which
 * takes an array or a string of words, and they write arrays; colours travel as hex text.
 */
#include "platform/core/Geometry.h"

#include <charconv>
#include <numbers>

namespace {

std::vector<float> numbersIn(const Json& source) {
    std::vector<float> numbers;
    if (json::isArray(source)) {
        readJson(source, numbers);
    } else {
        for (const auto& word : strings::words(json::asString(source))) numbers.push_back(strings::toFloat(word));
    }
    return numbers;
}

}  // namespace

float length(Vec2 vector) {
    return std::hypot(vector.x, vector.y);
}

float distance(Vec2 from, Vec2 to) {
    return length(to - from);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps a `smoothTime` of 0 from dividing by zero.
    const float frequency = 2 / std::max(smoothTime, 1e-4f);
    // This is the exact solution for a critically damped spring, not an approximation by small
    // steps, so a long frame does not make it unstable.
    const float decay = std::exp(-frequency * deltaTime);
    const float offset = current - target;
    const float push = (velocity + frequency * offset) * deltaTime;
    const float next = (offset + push) * decay;
    // Opposite signs mean that the target was crossed, and the motion ends there at rest. Starting
    // on the target gives a product of 0, so a remaining velocity may still carry the value away.
    const bool overshot = next * offset < 0;
    velocity = overshot ? 0 : (velocity - frequency * push) * decay;
    return overshot ? target : target + next;
}

Rect Rect::intersection(const Rect& other) const {
    // For boxes that lie apart, `min` ends up beyond `max`, which `empty()` reports as empty.
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
}

Affine Affine::from(Vec2 position, Vec2 scale, float degrees) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    // Positive angles turn anticlockwise: 90 degrees takes (1, 0) to (0, 1).
    return {Vec2(cosine, sine) * scale.x, Vec2(-sine, cosine) * scale.y, position};
}

Rect Affine::apply(const Rect& box) const {
    const Vec2 size = box.size();
    // Absolute values keep the size positive under turns and mirroring: a 2 by 1 box turned by 90
    // degrees becomes 1 by 2.
    return Rect::around(apply(box.center()), {std::abs(xAxis.x) * size.x + std::abs(yAxis.x) * size.y,
                                              std::abs(xAxis.y) * size.x + std::abs(yAxis.y) * size.y});
}

Affine Affine::operator*(const Affine& inner) const {
    const auto turn = [this](const Vec2& axis) {
        return Vec2(xAxis.x * axis.x + yAxis.x * axis.y, xAxis.y * axis.x + yAxis.y * axis.y);
    };
    return {turn(inner.xAxis), turn(inner.yAxis), apply(inner.origin)};
}

Affine Affine::inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // The limit applies to the area factor, so an even scale below about a millionth counts as
    // flat too.
    if (std::abs(determinant) < 1e-12f) return {Vec2(0), Vec2(0), Vec2(0)};
    Affine result{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant};
    // `result.origin` is still zero here, so `apply` only turns and scales. Negating that gives
    // the move that takes the old origin back to zero.
    result.origin = -result.apply(origin);
    return result;
}

std::optional<Color> Color::parse(std::string_view hex) {
    if (!hex.starts_with('#') || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    uint32_t bits = 0;
    // Parsing must reach the end, so "#12g456" is refused at the g. Eight digits at most fit 32
    // bits.
    if (std::from_chars(hex.data() + 1, hex.data() + hex.size(), bits, 16).ptr != hex.data() + hex.size())
        return std::nullopt;
    // Six digits get an opaque alpha: ff8000 becomes ff8000ff.
    if (hex.size() == 7) bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

Color lerp(const Color& from, const Color& to, float t) {
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

void Codec<Vec2>::read(const Json& source, Vec2& value) {
    // Tables write a point as {"x": 1, "y": 2}.
    if (json::isObject(source)) {
        // A coordinate that is absent keeps the value it had.
        if (const Json* x = json::findMember(source, "x")) readJson(*x, value.x);
        if (const Json* y = json::findMember(source, "y")) readJson(*y, value.y);
        return;
    }
    const auto numbers = numbersIn(source);
    if (numbers.empty() || numbers.size() > 2) checked::fail("expected one or two numbers");
    // With one number, front and back are the same element, so it serves both axes.
    value = {numbers.front(), numbers.back()};
}

void Codec<Vec2>::write(Json& target, Vec2 value) {
    writeJson(target, std::vector{value.x, value.y});
}

void Codec<Insets>::read(const Json& source, Insets& value) {
    const auto numbers = numbersIn(source);
    const size_t count = numbers.size();
    if (count != 1 && count != 2 && count != 4) checked::fail("expected one, two or four numbers");
    // The remainder repeats short lists: "4 8" gives 4 left and right, 8 top and bottom. The check
    // above also keeps `count` from being 0 here.
    value = {numbers[0], numbers[1 % count], numbers[2 % count], numbers[3 % count]};
}

void Codec<Insets>::write(Json& target, const Insets& value) {
    writeJson(target, std::vector{value.left, value.top, value.right, value.bottom});
}

void Codec<Color>::read(const Json& source, Color& value) {
    const std::string text = json::asString(source);
    value = checked::require(Color::parse(text), "the colour \"" + text + "\"");
}

void Codec<Color>::write(Json& target, const Color& value) {
    // Clamping keeps each channel to two hex digits; 0.5 becomes 127.5, rounds to 128 and is
    // written as 80.
    const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.f, 1.f) * 255); };
    json::setString(
        target, fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(value.r), byte(value.g), byte(value.b), byte(value.a)));
}
