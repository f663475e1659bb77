#include "platform/render/PainterParts.h"

#include <numbers>
#include <span>

using painting::KeyKind;
using painting::keyOf;
using painting::ringSteps;
using painting::Rounding;
using painting::toByte;

namespace {

// A white disc, ring or soft spot with `spare` pixels across its middle to stretch. All lengths are in pixels.
Bitmap drawDisc(int radius, float ring, int blur, int spare) {
    const int corner = radius + blur + 1;
    Bitmap bitmap(2 * corner + spare, 2 * corner + spare);
    std::ranges::fill(bitmap.bytes, 255);
    const float half = static_cast<float>(spare) / 2;
    const auto fromMiddle = [corner, half](int at) {
        return std::max(std::abs(static_cast<float>(at - corner) + 0.5f - half) - half, 0.f);
    };
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const float inside = static_cast<float>(radius) - std::hypot(fromMiddle(x), fromMiddle(y));
            float cover = std::clamp(0.5f + inside / std::max(2.f * static_cast<float>(blur), 1.f), 0.f, 1.f);
            if (blur > 0) cover = cover * cover * (3 - 2 * cover);
            if (ring > 0) cover *= std::clamp(0.5f + ring - inside, 0.f, 1.f);
            bitmap.pixel(x, y)[3] = toByte(cover);
        }
    }
    return bitmap;
}

Painter::Prepared discPrepared(int radius, int ring, int blur, int spare) {
    return {drawDisc(radius, static_cast<float>(ring) / ringSteps, blur, spare), std::nullopt};
}

uint64_t discKey(int radiusPixels, int ring, int blur) {
    return keyOf(KeyKind::Shape, radiusPixels, ring, blur);
}

}  // namespace

void Painter::prepareShapeAhead(const Rect& box, Shape shape) {
    if (box.empty()) return;
    const Rounding rounding(box, shape, scale);
    const uint64_t key = discKey(rounding.radiusPixels, rounding.ring, rounding.blur);
    if (wanted.contains(key) || ahead.contains(key) || atlas.find(key)) return;
    const int side = 2 * (rounding.radiusPixels + rounding.blur + 1) + discSpare();
    // Shapes share the room of the pictures that single screens show: in the room of those that many show they would
    // scatter the board's own shapes over more pages, and its frames into twice as many draws.
    if (!mayPrepareAhead(key, side, side)) return;
    ahead.add(key, workers.startSpare(std::packaged_task<Prepared()>(
                                          [radius = rounding.radiusPixels, ring = rounding.ring, blur = rounding.blur,
                                           spare = discSpare()] { return discPrepared(radius, ring, blur, spare); }),
                                      key));
}

std::shared_ptr<const Painter::Held> Painter::holdShape(const Rect& box, Shape shape) {
    if (box.empty()) return nullptr;
    const Rounding rounding(box, shape, scale);
    auto held =
        std::make_shared<const Held>(Held{.disc = Held::Disc{rounding.radiusPixels, rounding.ring, rounding.blur}});
    holds.push_back(held);
    return held;
}

uint64_t Painter::discKeyOf(const Held::Disc& disc) {
    return discKey(disc.radiusPixels, disc.ring, disc.blur);
}

bool Painter::workOnShapeAhead(const Held::Disc& disc, std::vector<uint64_t>& heldKeys,
                               std::chrono::steady_clock::time_point until) {
    const uint64_t key = discKeyOf(disc);
    heldKeys.push_back(key);
    if (atlas.keep(key)) {
        heldAhead.erase(key);
        return false;
    }
    if (wanted.contains(key)) return false;
    if (!heldAhead.contains(key)) {
        heldAhead.add(key, workers.startSpare(std::packaged_task<Prepared()>([disc, spare = discSpare()] {
                                                  return discPrepared(disc.radiusPixels, disc.ring, disc.blur, spare);
                                              }),
                                              key));
        return false;
    }
    std::future<Prepared>& drawn = heldAhead.at(key);
    const int side = 2 * (disc.radiusPixels + disc.blur + 1) + discSpare();
    const auto takes =
        atlas.hasRoomFor(side, side) || atlas.hasPageAhead() ? Atlas::sharingTakes(side, side) : Atlas::pageTakes;
    if (drawn.wait_for(std::chrono::seconds(0)) != std::future_status::ready ||
        std::chrono::steady_clock::now() + takes > until)
        return false;
    Prepared made = drawn.get();
    heldAhead.erase(key);
    atlas.add(key, std::move(made.bitmap));
    return true;
}

const Painter::Source* Painter::discOf(int radiusPixels, int ring, int blur) {
    const uint64_t key = discKey(radiusPixels, ring, blur);
    if (!undrawnAhead.empty()) giveBackShare(key);
    if (const Source* found = atlas.find(key)) return found;
    // One that the threads have drawn is taken as it is.
    const auto finished = [](std::future<Prepared>& drawn) {
        return drawn.valid() && drawn.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    std::future<Prepared> early;
    if (ahead.contains(key)) {
        early = std::move(ahead.at(key));
        ahead.erase(key);
    }
    if (mayComeLate()) {
        if (drawing) drawing->isWhole = false;
        leavesOut();
        Wanted& disc = wanted.getOrAdd(key);
        // Ahead of other work, as what is faint waits only a frame or two for it, though it is not waited for now.
        if (!disc.bitmap.valid())
            disc.bitmap = finished(early) ? std::move(early)
                                          : workers.start(std::packaged_task<Prepared()>([=, spare = discSpare()] {
                                                              return discPrepared(radiusPixels, ring, blur, spare);
                                                          }),
                                                          true);
        return nullptr;
    }
    // Wanted at once, it is drawn here: it takes less than the second pass that waiting for it would.
    if (wanted.contains(key)) {
        if (finished(wanted.at(key).bitmap)) early = std::move(wanted.at(key).bitmap);
        wanted.erase(key);
    }
    Prepared made = finished(early) ? early.get() : discPrepared(radiusPixels, ring, blur, discSpare());
    return &atlas.add(key, std::move(made.bitmap));
}

void Painter::sliced(const Source& source, const Rect& box, const Insets& border, const Insets& cut, const Color& top,
                     const Color& bottom) {
    if (box.empty()) return;
    // Corners that do not fit shrink, both ways alike, so that they stay round.
    const Vec2 needed = border.total();
    const float fit =
        std::min({1.f, needed.x > 0 ? box.width() / needed.x : 1, needed.y > 0 ? box.height() / needed.y : 1});
    const float xs[] = {box.min.x, box.min.x + border.left * fit, box.max.x - border.right * fit, box.max.x};
    const float ys[] = {box.max.y, box.max.y - border.top * fit, box.min.y + border.bottom * fit, box.min.y};
    const float us[] = {0, cut.left, 1 - cut.right, 1};
    const float vs[] = {0, cut.top, 1 - cut.bottom, 1};
    // The first vertex of the pieces drawn.
    int firstFrom = -1;
    for (int row = 0; row < 3; ++row) {
        if (ys[row] <= ys[row + 1]) continue;
        const Color upper = lerp(top, bottom, (box.max.y - ys[row]) / box.height());
        const Color lower = lerp(top, bottom, (box.max.y - ys[row + 1]) / box.height());
        for (int column = 0; column < 3; ++column) {
            if (xs[column] >= xs[column + 1] || (leavesMiddle && row == 1 && column == 1)) continue;
            if (hiddenMiddle && row == 1 && column == 1) {
                middleAround(source, {{xs[1], ys[2]}, {xs[2], ys[1]}}, {{us[1], vs[1]}, {us[2], vs[2]}}, upper, lower);
                continue;
            }
            const Corner corners[] = {{{xs[column], ys[row]}, {us[column], vs[row]}, upper},
                                      {{xs[column + 1], ys[row]}, {us[column + 1], vs[row]}, upper},
                                      {{xs[column + 1], ys[row + 1]}, {us[column + 1], vs[row + 1]}, lower},
                                      {{xs[column], ys[row + 1]}, {us[column], vs[row + 1]}, lower}};
            lastEmitted = -1;
            polygon(source, corners);
            if (lastEmitted >= 0 && (firstFrom < 0 || lastEmitted < firstFrom)) firstFrom = lastEmitted;
            if (row == 1 && column == 0) middleRowFrom = lastEmitted;
            if (row == 0 && column == 1) middleColumnFrom = lastEmitted;
        }
    }
    // A filled box hides what is under it but for its rim: across its middle row from side to side, and down its
    // middle column from top to bottom. In a dialog's panel that fades in as a picture of its own, it hides so in that
    // picture, which is drawn unfaded.
    const float inPicture = alphaInPicture();
    if (fillRim > 0 && toByte(top.a * inPicture) == 255 && toByte(bottom.a * inPicture) == 255) {
        keepOpaque({{xs[0] + fillRim, ys[2]}, {xs[3] - fillRim, ys[1]}}, middleRowFrom);
        keepOpaque({{xs[1], ys[3] + fillRim}, {xs[2], ys[0] - fillRim}}, middleColumnFrom);
        // Once all of it is drawn, it also hides what lies inside the rounding of its corners: as far in from the
        // middle of each corner's rounding as its radius reaches, less a pixel and a half for its smoothing and the
        // blending of its picture.
        if (fit == 1 && !hiddenMiddle && fillRadius > 0) {
            const float pixel = fillRim / 2;
            const float reach = std::max(fillRadius - 1.5f * pixel, 0.f) / std::numbers::sqrt2_v<float>;
            keepOpaque({{xs[1] - reach, ys[2] - reach}, {xs[2] + reach, ys[1] + reach}}, firstFrom);
        }
    }
    middleRowFrom = middleColumnFrom = -1;
    // A sliced picture hides what lies under its solid part as stretched with its slices, such as a card's face.
    if (fillRim == 0 && firstFrom >= 0 && !cornersOnPixels && source.coverage && source.coverage->solid &&
        hidesBelow(top, bottom)) {
        // Where a point of the picture, as a share of it each way, lies once the slices are stretched.
        const auto placed = [](std::span<const float, 4> from, std::span<const float, 4> to, float at) {
            const size_t piece = at <= from[1] ? 0 : at <= from[2] ? 1 : 2;
            const float span = from[piece + 1] - from[piece];
            return span > 0 ? std::lerp(to[piece], to[piece + 1], (at - from[piece]) / span) : to[piece];
        };
        const Rect& solid = *source.coverage->solid;
        keepOpaque({{placed(us, xs, solid.min.x), placed(vs, ys, solid.max.y)},
                    {placed(us, xs, solid.max.x), placed(vs, ys, solid.min.y)}},
                   firstFrom);
    }
}

void Painter::roundedBox(const Rect& box, Shape shape, const Color& top, const Color& bottom,
                         const std::optional<Rect>& hidden) {
    if (box.empty()) return;
    const Rounding rounding(box, shape, scale);
    const auto [radius, radiusPixels, unit, ring, blur] = rounding;

    const Source* disc = discOf(radiusPixels, ring, blur);
    if (!disc) return;
    drewFrom(discKey(radiusPixels, ring, blur), *disc);

    if (radius <= 0) {
        const Vec2 middle(0.5f);
        const Corner corners[] = {{{box.min.x, box.max.y}, middle, top},
                                  {box.max, middle, top},
                                  {{box.max.x, box.min.y}, middle, bottom},
                                  {box.min, middle, bottom}};
        // Drawn from the disc's middle, which is wholly white.
        isOpaqueShape = true;
        polygon(*disc, corners);
        isOpaqueShape = false;
        return;
    }
    const auto corner = static_cast<float>(radiusPixels + blur + 1);
    const float edge = corner * unit;
    // The middle stretches a texel's width about the disc's centre and each corner runs out from it. With one spare
    // texel, the near corners end halfway into it and the far ones begin halfway into the texel after it: the software
    // renderer, which takes the texel that a coordinate falls in, then copies every corner whole.
    const float near = (corner + 0.5f) / disc->size.x;
    const float far = (corner - 1.5f + static_cast<float>(discSpare())) / disc->size.x;
    // A ring is clear inside, and drawing nothing there costs the rasteriser nothing.
    leavesMiddle = ring > 0 && static_cast<float>(ring) / ringSteps + 0.5f <= static_cast<float>(radiusPixels);
    // What of the middle lies under something solid drawn over it costs the rasteriser as much as what shows.
    if (!leavesMiddle && hidden && top == bottom) hiddenMiddle = hidden;
    // A sharp disc is wholly white but for a pixel of smoothing and one spare around it.
    if (ring == 0 && blur == 0) {
        fillRim = 2 * unit;
        fillRadius = static_cast<float>(radiusPixels) * unit;
    }
    sliced(*disc, rounding.sliced(box), {edge, edge, edge, edge}, {near, near, far, far}, top, bottom);
    leavesMiddle = false;
    hiddenMiddle.reset();
    fillRim = 0;
    fillRadius = 0;
}
