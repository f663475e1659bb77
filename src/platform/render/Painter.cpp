#include "platform/render/Painter.h"

#include <algorithm>

#include "platform/render/Fonts.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneWalk.h"

namespace {

enum class KeyKind : uint64_t { Picture, Glyph, Shape };

uint64_t keyOf(KeyKind kind, uint64_t subject, int first, int second) {
    return static_cast<uint64_t>(kind) << 62 | subject << 24 | static_cast<uint64_t>(first & 0xFFF) << 12 |
           (second & 0xFFF);
}

uint8_t toByte(float channel) {
    return static_cast<uint8_t>((channel < 0 ? 0 : channel > 1 ? 1 : channel) * 255 + 0.5f);
}

// Clear pixels do not count toward the colour, so that edges keep theirs.
Bitmap halved(const Bitmap& bitmap) {
    Bitmap half((bitmap.width + 1) / 2, (bitmap.height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        const uint8_t* const upper = bitmap.pixel(0, 2 * y);
        const uint8_t* const lower = bitmap.pixel(0, std::min(2 * y + 1, bitmap.height - 1));
        uint8_t* out = half.pixel(0, y);
        for (int x = 0; x < half.width; ++x, out += 4) {
            const int left = 8 * x;
            const int right = 2 * x + 1 < bitmap.width ? left + 4 : left;
            const uint8_t *a = upper + left, *b = upper + right, *c = lower + left, *d = lower + right;
            const int cover = a[3] + b[3] + c[3] + d[3];
            for (int i = 0; i < 3 && cover > 0; ++i)
                out[i] = static_cast<uint8_t>((a[i] * a[3] + b[i] * b[3] + c[i] * c[3] + d[i] * d[3]) / cover);
            out[3] = static_cast<uint8_t>(cover / 4);
        }
    }
    return half;
}

// Gives each clear pixel the colour of a visible neighbour: smoothing would otherwise draw a dark fringe. A pixel can
// take a colour only from the rows beside it, so only the stretch of each row beside visible pixels is looked at,
// which in a cut-out picture, mostly clear, is a small part.
void bleedColors(Bitmap& bitmap) {
    const int width = bitmap.width;
    const int height = bitmap.height;
    const std::ptrdiff_t row = std::ptrdiff_t{4} * width;
    uint8_t* const first = bitmap.bytes.data();
    const std::ptrdiff_t size = std::ssize(bitmap.bytes);
    const std::ptrdiff_t neighbours[] = {-4, 4, -row, row, -row - 4, -row + 4, row - 4, row + 4};
    const auto bleed = [&](std::ptrdiff_t at) {
        if (first[at + 3] != 0) return;
        for (const std::ptrdiff_t step : neighbours) {
            if (at + step < 0 || at + step >= size || first[at + step + 3] == 0) continue;
            std::memcpy(first + at, first + at + step, 3);
            return;
        }
    };
    // The first and last visible pixel of each row; none for a clear row.
    std::vector<std::pair<int, int>> visible(static_cast<size_t>(height), {width, -1});
    for (int y = 0; y < height; ++y) {
        const uint8_t* const line = first + y * row;
        int left = 0;
        while (left < width && line[4 * left + 3] == 0) ++left;
        if (left == width) continue;
        int right = width - 1;
        while (line[4 * right + 3] == 0) --right;
        visible[static_cast<size_t>(y)] = {left, right};
    }
    for (int y = 0; y < height; ++y) {
        const std::ptrdiff_t start = y * row;
        // The pixels at either end reach round to the rows before and after.
        bleed(start);
        if (width > 1) bleed(start + row - 4);
        int left = width;
        int right = -1;
        for (int near = std::max(y - 1, 0); near <= std::min(y + 1, height - 1); ++near) {
            left = std::min(left, visible[static_cast<size_t>(near)].first);
            right = std::max(right, visible[static_cast<size_t>(near)].second);
        }
        for (int x = std::max(left - 1, 1); x <= std::min(right + 1, width - 2); ++x) bleed(start + 4 * x);
    }
}

void turnGray(Bitmap& bitmap, Gray gray) {
    for (uint8_t* pixel = bitmap.bytes.data(); pixel != bitmap.bytes.data() + bitmap.bytes.size(); pixel += 4) {
        const auto channel = [pixel](int i) { return static_cast<float>(pixel[i]) / 255; };
        const Color color = Painter::grayed({channel(0), channel(1), channel(2)}, gray);
        pixel[0] = toByte(color.r), pixel[1] = toByte(color.g), pixel[2] = toByte(color.b);
    }
}

// Pictures this large or larger, such as glows and rays, are often clear in good part, which costs the rasteriser as
// much as the rest.
constexpr int leastCoveredPixels = 192 * 192;
constexpr int cellsAcross = 16;

std::optional<Atlas::Coverage> coverageOf(const Bitmap& bitmap) {
    if (bitmap.width * bitmap.height < leastCoveredPixels) return std::nullopt;
    Atlas::Coverage coverage{cellsAcross, cellsAcross, std::vector<uint8_t>(cellsAcross * cellsAcross, 0)};
    int clear = 0;
    for (int row = 0; row < coverage.down; ++row) {
        // With the pixels beyond each side that smoothing may reach.
        const int top = std::max(row * bitmap.height / coverage.down - 2, 0);
        const int bottom = std::min((row + 1) * bitmap.height / coverage.down + 2, bitmap.height);
        for (int column = 0; column < coverage.across; ++column) {
            const int left = std::max(column * bitmap.width / coverage.across - 2, 0);
            const int right = std::min((column + 1) * bitmap.width / coverage.across + 2, bitmap.width);
            bool visible = false;
            for (int y = top; y < bottom && !visible; ++y) {
                for (int x = left; x < right && !visible; ++x) visible = bitmap.pixel(x, y)[3] != 0;
            }
            coverage.visible[static_cast<size_t>(row * coverage.across + column)] = visible;
            clear += !visible;
        }
    }
    if (clear == 0) return std::nullopt;
    return coverage;
}

Painter::Prepared prepare(const Texture& texture, int halvings, Gray gray) {
    Bitmap bitmap = texture.copyOfPixels();
    for (int i = 0; i < halvings; ++i) bitmap = halved(bitmap);
    if (gray != Gray::None) turnGray(bitmap, gray);
    bleedColors(bitmap);
    std::optional<Atlas::Coverage> coverage = coverageOf(bitmap);
    return {std::move(bitmap), std::move(coverage)};
}

// A white disc, ring or soft spot with two spare pixels across its middle to stretch. All lengths are in pixels.
Bitmap drawDisc(int radius, float ring, int blur) {
    const int corner = radius + blur + 1;
    Bitmap bitmap(2 * corner + 2, 2 * corner + 2);
    std::ranges::fill(bitmap.bytes, 255);
    const auto fromMiddle = [corner](int at) {
        return std::max(std::abs(static_cast<float>(at - corner) - 0.5f) - 1, 0.f);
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

// Keeps the part of a convex shape on one side of a line across an axis.
void cutAlong(std::vector<Painter::Corner>& corners, std::vector<Painter::Corner>& kept, int axis, float edge,
              float side) {
    kept.clear();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Painter::Corner& from = corners[i];
        const Painter::Corner& to = corners[(i + 1) % corners.size()];
        const float before = (from.position[axis] - edge) * side;
        const float after = (to.position[axis] - edge) * side;
        if (before >= 0) kept.push_back(from);
        if (before * after >= 0) continue;
        const float t = before / (before - after);
        kept.push_back(
            {lerp(from.position, to.position, t), lerp(from.fraction, to.fraction, t), lerp(from.color, to.color, t)});
    }
    corners.swap(kept);
}

uint64_t glyphKey(char32_t code, const GlyphCache::Style& style) {
    return keyOf(KeyKind::Glyph, uint64_t{code} << 1 | static_cast<uint64_t>(style.weight), style.pixelSize,
                 style.outline);
}

}  // namespace

Painter::Painter(Atlas& atlas, bool forSoftware)
    : atlas(atlas), splitsLargeShapes(forSoftware), drawnGlyphs(workers, glyphKey) {}

DrawList DrawList::from(size_t batch) const {
    DrawList part;
    if (batch >= batches.size()) return part;
    const Batch& first = batches[batch];
    part.vertices.assign(vertices.begin() + first.firstVertex, vertices.end());
    part.indices.assign(indices.begin() + first.firstIndex, indices.end());
    for (size_t i = batch; i < batches.size(); ++i)
        part.batches.push_back(
            {batches[i].page, batches[i].firstVertex - first.firstVertex, batches[i].firstIndex - first.firstIndex});
    for (const Opaque& shape : opaque) {
        if (shape.vertex >= first.firstVertex) part.opaque.push_back({shape.box, shape.vertex - first.firstVertex});
    }
    return part;
}

int DrawList::coveredFrom(const Rect& box) const {
    int latest = -1;
    for (const Opaque& shape : opaque) {
        if (shape.vertex > latest && shape.box.min.x <= box.min.x && shape.box.min.y <= box.min.y &&
            shape.box.max.x >= box.max.x && shape.box.max.y >= box.max.y)
            latest = shape.vertex;
    }
    return latest;
}

DrawList DrawList::before(size_t batch) const {
    DrawList part;
    if (batch >= batches.size()) return *this;
    const Batch& end = batches[batch];
    part.vertices.assign(vertices.begin(), vertices.begin() + end.firstVertex);
    part.indices.assign(indices.begin(), indices.begin() + end.firstIndex);
    part.batches.assign(batches.begin(), batches.begin() + static_cast<std::ptrdiff_t>(batch));
    for (const Opaque& shape : opaque) {
        if (shape.vertex < end.firstVertex) part.opaque.push_back(shape);
    }
    return part;
}

bool Painter::paintScene(Vec2 center, float pixelsPerUnit, bool patient) {
    canvasCenter = center;
    scale = pixelsPerUnit;
    isPatient = patient;
    newGlyphs = 0;
    drawnGlyphs.drawsAt(pixelsPerUnit);
    drawnGlyphs.collect();
    collectWanted();
    paintOnce();
    // The glyphs and urgent pictures that the first pass asked for were drawn meanwhile; the second shows them.
    bool isNew = collectGlyphs();
    if (std::ranges::any_of(wanted, [](const auto& entry) { return entry.second.isUrgent; })) isNew |= collectWanted();
    if (isNew) paintOnce();
    placements = std::move(placedNow);
    placedNow.clear();
    complete = wanted.empty() && !skippedGlyphs;
    return complete;
}

bool Painter::collectGlyphs() {
    if (wantedGlyphs.empty()) return false;
    for (auto& [key, glyph] : wantedGlyphs) {
        Fonts::Glyph made = workers.await(glyph);
        drawnGlyphs.keep(key, made);
        atlas.add(key, std::move(made.bitmap), made.offset);
    }
    wantedGlyphs.clear();
    return true;
}

bool Painter::collectWanted() {
    const size_t before = wanted.size();
    for (const uint64_t key : wanted.keys()) {
        Wanted& picture = wanted.at(key);
        if (!picture.isUrgent && picture.bitmap.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            continue;
        Prepared made = workers.await(picture.bitmap);
        atlas.add(key, std::move(made.bitmap), Vec2(0), std::move(made.coverage));
        wanted.erase(key);
    }
    return wanted.size() != before;
}

bool Painter::mayComeLate() const {
    return !isPatient && alpha < stillFaint;
}

void Painter::paintOnce() {
    static SceneWalk walk;
    skippedGlyphs = false;
    vertices.clear();
    indices.clear();
    batches.clear();
    opaque.clear();
    cover.reset();
    whole.reset();
    run.reset();
    startsBatch = false;
    joinableFrom = 0;
    canvas = Scene::top().localRect();
    for (const PlacedNode& placed : walk.visible()) {
        if (placed.clip.empty()) continue;
        const Placement* const standing = placementOfWhole(placed);
        const Node* const root = standing && !standing->isTurned ? placed.whole : nullptr;
        if (root != (run ? run->root : nullptr)) {
            endRun();
            if (root) {
                // So many scenes after it last moved, it has settled.
                constexpr int settlingScenes = 3;
                const Vec2 origin = placed.wholeTransform.origin;
                const Vec2 exact{canvasCenter.x + origin.x * scale, canvasCenter.y - origin.y * scale};
                // It stands on whole pixels, wherever it moves: a picture of it moved by whole pixels is as sharp as
                // its pieces drawn where they are, and where it comes to rest it need not be drawn again.
                runNudge = Vec2(std::round(exact.x), std::round(exact.y)) - exact;
                run = Whole{.root = root,
                            .firstBatch = batches.size(),
                            .origin = exact + runNudge,
                            .alpha = placed.wholeAlpha,
                            .isSettled = standing->stillScenes >= settlingScenes};
                startsBatch = true;
            }
        }
        alpha = placed.alpha;
        clip = placed.clip;
        transform = placed.transform;
        for (Graphic* graphic : SceneWalk::graphicsOf(*placed.node)) {
            if (graphic->isEnabled()) guarded([&] { graphic->paint(*this, placed.box); });
        }
    }
    endRun();
}

const Painter::Placement* Painter::placementOfWhole(const PlacedNode& placed) {
    if (!placed.whole) return nullptr;
    const auto [seen, isNew] =
        placedNow.try_emplace(placed.whole, Placement{placed.wholeTransform, placed.wholeAlpha, 0, false});
    if (!isNew) return &seen->second;
    Placement& now = seen->second;
    const auto before = placements.find(placed.whole);
    if (before == placements.end()) return &now;
    // The picture is only moved and faded: one that grows or turns is drawn anew all the same.
    const Affine& was = before->second.transform;
    now.isTurned = was.xAxis != now.transform.xAxis || was.yAxis != now.transform.yAxis;
    const bool isStill = before->second.alpha == now.alpha && was.origin == now.transform.origin;
    now.stillScenes = isStill ? before->second.stillScenes + 1 : 0;
    return &now;
}

void Painter::endRun() {
    if (run && batches.size() > run->firstBatch) {
        run->endBatch = batches.size();
        whole = std::move(run);
        startsBatch = true;
    }
    run.reset();
}

Color Painter::grayed(const Color& color, Gray gray) {
    if (gray == Gray::None) return color;
    if (gray == Gray::Dimmed) {
        constexpr float darker = 0.78f, toGray = 0.3f;
        const float light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        const Color muted = lerp(color, Color{light, light, light, color.a}, toGray);
        return {muted.r * darker, muted.g * darker, muted.b * darker, color.a};
    }
    const float light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    // Both lean toward the warmth of the panels; a neutral grey looks dead among them.
    const Color warm{0.1f + light * 0.92f, 0.08f + light * 0.88f, 0.06f + light * 0.82f, color.a};
    return gray == Gray::Full ? warm : lerp(color, warm, 0.55f);
}

Painter::Source Painter::sourceOf(const Sprite& sprite, Vec2 drawnSize, Gray gray) {
    constexpr int mostHalvings = 3;
    const Texture& texture = *sprite.texture;
    const Vec2 fineness = sprite.nativeSize() * texture.density() / (drawnSize * scale);
    int halvings = 0;
    for (float surplus = std::min(fineness.x, fineness.y); surplus >= 1.95f && halvings < mostHalvings; surplus /= 2)
        ++halvings;

    // A patch goes to the card by itself: it shares a page with the other small pictures, and outlasts later writes.
    const Texture::Patch* patch = texture.patchAt(sprite.area);
    const uint64_t content = patch ? patch->contentId : texture.contentId();
    const uint64_t key = keyOf(KeyKind::Picture, content, halvings, static_cast<int>(gray));
    const Source* whole = atlas.find(key);
    if (!whole) {
        Wanted& picture = wanted.getOrAdd(key);
        picture.isUrgent |= !mayComeLate();
        if (!picture.bitmap.valid()) {
            // The thread gets a texture of its own, as the game may write to this one meanwhile.
            Texture own = patch ? texture.copyOf(*patch) : texture;
            picture.bitmap = workers.start(std::packaged_task<Prepared()>([own = std::move(own), halvings, gray] {
                                               return prepare(own, halvings, gray);
                                           }),
                                           picture.isUrgent);
            sprite.texture->dropPixels();
        }
        return {};
    }
    if (patch) return *whole;
    Source source = *whole;
    source.uv = {whole->uv.min + whole->uv.size() * sprite.area.min,
                 whole->uv.min + whole->uv.size() * sprite.area.max};
    // What is clear is known of the whole texture only.
    if (sprite.area != Rect{{0, 0}, {1, 1}}) source.coverage = nullptr;
    return source;
}

void Painter::quad(const Source& source, const Rect& box, const Color& color, const Rect& part) {
    if (source.coverage && part == Rect{{0, 0}, {1, 1}}) return quadByCells(source, box, color);
    const Corner corners[] = {{{box.min.x, box.max.y}, part.min, color},
                              {box.max, {part.max.x, part.min.y}, color},
                              {{box.max.x, box.min.y}, part.max, color},
                              {box.min, {part.min.x, part.max.y}, color}};
    polygon(source, corners);
}

// Each row's run of visible cells is one quad.
void Painter::quadByCells(const Source& source, const Rect& box, const Color& color) {
    const Atlas::Coverage& cells = *source.coverage;
    Source whole = source;
    whole.coverage = nullptr;
    const Vec2 size = box.size();
    for (int row = 0; row < cells.down; ++row) {
        const float top = static_cast<float>(row) / static_cast<float>(cells.down);
        const float bottom = static_cast<float>(row + 1) / static_cast<float>(cells.down);
        for (int column = 0; column < cells.across;) {
            const auto isVisible = [&](int at) { return cells.visible[static_cast<size_t>(row * cells.across + at)]; };
            if (!isVisible(column)) {
                ++column;
                continue;
            }
            int end = column + 1;
            while (end < cells.across && isVisible(end)) ++end;
            const float left = static_cast<float>(column) / static_cast<float>(cells.across);
            const float right = static_cast<float>(end) / static_cast<float>(cells.across);
            quad(whole,
                 {{box.min.x + size.x * left, box.max.y - size.y * bottom},
                  {box.min.x + size.x * right, box.max.y - size.y * top}},
                 color, {{left, top}, {right, bottom}});
            column = end;
        }
    }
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
            if (row == 1 && column == 0) middleRowFrom = lastEmitted;
            if (row == 0 && column == 1) middleColumnFrom = lastEmitted;
        }
    }
    // A filled box hides what is under it but for its rim: across its middle row from side to side, and down its
    // middle column from top to bottom.
    if (fillRim > 0 && toByte(top.a * alpha) == 255 && toByte(bottom.a * alpha) == 255) {
        keepOpaque({{xs[0] + fillRim, ys[2]}, {xs[3] - fillRim, ys[1]}}, middleRowFrom);
        keepOpaque({{xs[1], ys[3] + fillRim}, {xs[2], ys[0] - fillRim}}, middleColumnFrom);
    }
    middleRowFrom = middleColumnFrom = -1;
}

// A rectangle of the node, wholly opaque from that vertex on, less a pixel all round for its smoothed edges.
void Painter::keepOpaque(const Rect& onNode, int vertex) {
    // Only an upright rectangle stays one on the screen.
    constexpr float slant = 1e-4f;
    if (vertex < 0 || std::abs(transform.xAxis.y) > slant || std::abs(transform.yAxis.x) > slant) return;
    const Rect onCanvas = transform.apply(onNode).intersection(clip);
    if (onCanvas.empty()) return;
    const Vec2 origin = canvasCenter + (run ? runNudge : Vec2(0));
    const Rect inside{
        {std::ceil(origin.x + onCanvas.min.x * scale + 1), std::ceil(origin.y - onCanvas.max.y * scale + 1)},
        {std::floor(origin.x + onCanvas.max.x * scale - 1), std::floor(origin.y - onCanvas.min.y * scale - 1)}};
    if (!inside.empty()) opaque.push_back({inside, vertex});
}

namespace {

constexpr int largestRadius = 160;
constexpr float ringSteps = 4;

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

}  // namespace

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

bool Painter::hidesBelow(const Color& top, const Color& bottom) const {
    // A run drawn as a picture of its own is drawn in it unfaded, and faded as a whole.
    const float drawn = run && !splitsLargeShapes && run->alpha > 0 ? alpha / run->alpha : alpha;
    return top.a >= 1 && bottom.a >= 1 && drawn >= 1;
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

void Painter::roundedBox(const Rect& box, Shape shape, const Color& top, const Color& bottom,
                         const std::optional<Rect>& hidden) {
    if (box.empty()) return;
    const Rounding rounding(box, shape, scale);
    const auto [radius, radiusPixels, unit, ring, blur] = rounding;

    const uint64_t key = keyOf(KeyKind::Shape, radiusPixels, ring, blur);
    const Source* disc = atlas.find(key);
    if (!disc) disc = &atlas.add(key, drawDisc(radiusPixels, static_cast<float>(ring) / ringSteps, blur));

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
    const float cut = (corner + 0.5f) / disc->size.x;
    // A ring is clear inside, and drawing nothing there costs the rasteriser nothing.
    leavesMiddle = ring > 0 && static_cast<float>(ring) / ringSteps + 0.5f <= static_cast<float>(radiusPixels);
    // What of the middle lies under something solid drawn over it costs the rasteriser as much as what shows.
    if (!leavesMiddle && hidden && top == bottom) hiddenMiddle = hidden;
    // A sharp disc is wholly white but for a pixel of smoothing and one spare around it.
    if (ring == 0 && blur == 0) fillRim = 2 * unit;
    sliced(*disc, rounding.sliced(box), {edge, edge, edge, edge}, {cut, cut, cut, cut}, top, bottom);
    leavesMiddle = false;
    hiddenMiddle.reset();
    fillRim = 0;
}

void Painter::mayCoverCanvas(const Rect& box) {
    // Only an upright box can cover the canvas exactly.
    constexpr float slant = 1e-4f;
    if (std::abs(transform.xAxis.y) > slant || std::abs(transform.yAxis.x) > slant) return;
    const Rect covered = transform.apply(box).intersection(clip);
    if (covered.min.x > canvas.min.x || covered.min.y > canvas.min.y || covered.max.x < canvas.max.x ||
        covered.max.y < canvas.max.y)
        return;
    cover = batches.size();
    startsBatch = true;
}

void Painter::glyph(char32_t code, const TextStyle& style, float outline, Vec2 pen, const Color& color) {
    const GlyphCache::Style drawn = GlyphCache::styleOf(style, outline, scale);
    const float unit = GlyphCache::unitOf(style, drawn);
    const uint64_t key = glyphKey(code, drawn);
    const Source* source = atlas.find(key);
    if (!source) {
        drawnGlyphs.asked(code, drawn);
        if (auto kept = drawnGlyphs.find(key)) source = &atlas.add(key, std::move(kept->bitmap), kept->offset);
    }
    if (!source) {
        // Drawn on the workers while the rest is painted, and shown by the second pass.
        constexpr int newGlyphsInAFrame = 40;
        if (wantedGlyphs.contains(key)) return;
        if (++newGlyphs > newGlyphsInAFrame && mayComeLate()) {
            skippedGlyphs = true;
            return;
        }
        wantedGlyphs.add(key, workers.start(std::packaged_task<Fonts::Glyph()>(
                                                [order = Fonts::order(code, drawn.weight, drawn.pixelSize,
                                                                      drawn.outline)] { return Fonts::render(order); }),
                                            true));
        return;
    }
    const Vec2 corner = pen + source->offset * unit;
    quad(*source, {{corner.x, corner.y - source->size.y * unit}, {corner.x + source->size.x * unit, corner.y}}, color);
}

void Painter::polygon(const Source& source, std::span<const Corner> corners) {
    if (!source.page || (corners.front().color.a <= 0 && corners.back().color.a <= 0)) return;
    onCanvas.assign(corners.begin(), corners.end());
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (Corner& corner : onCanvas) {
        const Vec2 at = corner.position = transform.apply(corner.position);
        bounds = {{std::min(bounds.min.x, at.x), std::min(bounds.min.y, at.y)},
                  {std::max(bounds.max.x, at.x), std::max(bounds.max.y, at.y)}};
    }
    if (!bounds.overlaps(clip)) return;
    // Clipping here instead of on the graphics card keeps lists in the same batch as all else.
    for (const int axis : {0, 1}) {
        if (bounds.min[axis] < clip.min[axis]) cutAlong(onCanvas, spare, axis, clip.min[axis], 1);
        if (bounds.max[axis] > clip.max[axis]) cutAlong(onCanvas, spare, axis, clip.max[axis], -1);
    }
    splitsLargeShapes ? emitInPieces(source, onCanvas, bounds.intersection(clip)) : emit(source, onCanvas);
}

// SDL's software renderer multiplies a triangle's area by its texture coordinates in 32 bits, and reads outside the
// texture when that overflows.
void Painter::emitInPieces(const Source& source, const std::vector<Corner>& corners, const Rect& bounds) {
    constexpr float mostPixels = 100'000;
    if (bounds.width() * bounds.height() * scale * scale <= mostPixels) return emit(source, corners);
    const int axis = bounds.height() > bounds.width();
    const float middle = bounds.center()[axis];
    for (const float side : {-1.f, 1.f}) {
        std::vector<Corner> half = corners;
        cutAlong(half, spare, axis, middle, side);
        Rect halfBounds = bounds;
        (side < 0 ? halfBounds.max : halfBounds.min)[axis] = middle;
        emitInPieces(source, half, halfBounds);
    }
}

// An upright rectangle of the shape just emitted, wholly opaque, hides what is under it but for its edge pixels.
void Painter::keepIfOpaque(int at) {
    if (shape.size() != 4) return;
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vertex& corner : shape) {
        if (corner.a != 255) return;
        bounds = {{std::min(bounds.min.x, corner.x), std::min(bounds.min.y, corner.y)},
                  {std::max(bounds.max.x, corner.x), std::max(bounds.max.y, corner.y)}};
    }
    for (const Vertex& corner : shape) {
        if ((corner.x != bounds.min.x && corner.x != bounds.max.x) ||
            (corner.y != bounds.min.y && corner.y != bounds.max.y))
            return;
    }
    const Rect inside{{std::ceil(bounds.min.x + 1), std::ceil(bounds.min.y + 1)},
                      {std::floor(bounds.max.x - 1), std::floor(bounds.max.y - 1)}};
    if (!inside.empty()) opaque.push_back({inside, at});
}

void Painter::emit(const Source& source, std::span<const Corner> corners) {
    const Vec2 span = source.uv.size();
    shape.clear();
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    const Vec2 origin = canvasCenter + (run ? runNudge : Vec2(0));
    for (const auto& [position, fraction, color] : corners) {
        const Vertex& vertex =
            shape.emplace_back(Vertex{origin.x + position.x * scale, origin.y - position.y * scale, toByte(color.r),
                                      toByte(color.g), toByte(color.b), toByte(color.a * alpha),
                                      source.uv.min.x + span.x * fraction.x, source.uv.min.y + span.y * fraction.y});
        bounds = {{std::min(bounds.min.x, vertex.x), std::min(bounds.min.y, vertex.y)},
                  {std::max(bounds.max.x, vertex.x), std::max(bounds.max.y, vertex.y)}};
    }
    // Smoothing reaches a pixel beyond a triangle's edge.
    bounds = bounds.grown(1);

    const bool isForced = std::exchange(startsBatch, false);
    if (isForced) joinableFrom = batches.size();
    size_t batch = batches.size() - 1;
    if (batches.empty() || batches.back().page != source.page || isForced) {
        // A shape that overlaps nothing in the last batch may go at the end of the one before, when that draws from
        // its page: a picture of another page among those of one, such as a badge on every other tile, then costs
        // no draw call of its own.
        const bool joins = !isForced && batches.size() >= 2 && batches.size() - 2 >= joinableFrom &&
                           batches[batches.size() - 2].page == source.page &&
                           std::ssize(vertices) - batches.back().firstVertex <= mostVerticesJumped &&
                           std::ranges::none_of(lastShapes, [&](const Rect& shape) { return shape.overlaps(bounds); });
        if (joins) {
            batch = batches.size() - 2;
        } else {
            batches.push_back({source.page, static_cast<int>(vertices.size()), static_cast<int>(indices.size())});
            lastShapes.assign(1, bounds);
            batch = batches.size() - 1;
        }
    } else if (lastShapes.size() < mostShapesApart) {
        lastShapes.push_back(bounds);
    } else {
        // Beyond so many, the last batch is taken as what they cover together.
        Rect& all = lastShapes.back();
        all = {{std::min(all.min.x, bounds.min.x), std::min(all.min.y, bounds.min.y)},
               {std::max(all.max.x, bounds.max.x), std::max(all.max.y, bounds.max.y)}};
    }

    // The shape goes at the end of its batch, which is the last one unless it joined the one before.
    const bool isLast = batch + 1 == batches.size();
    const int at = isLast ? static_cast<int>(vertices.size()) : batches[batch + 1].firstVertex;
    const int indexAt = isLast ? static_cast<int>(indices.size()) : batches[batch + 1].firstIndex;
    const auto added = static_cast<int>(shape.size());
    vertices.insert(vertices.begin() + at, shape.begin(), shape.end());
    if (run) {
        const size_t runAt = static_cast<size_t>(at - batches[run->firstBatch].firstVertex);
        shapeAlphas.clear();
        for (const Corner& corner : corners) shapeAlphas.push_back(toByte(corner.color.a * alpha / run->alpha));
        run->unfaded.insert(run->unfaded.begin() + static_cast<std::ptrdiff_t>(runAt), shapeAlphas.begin(),
                            shapeAlphas.end());
    }
    if (!isLast) {
        // What follows in the last batch now begins later.
        for (auto shape = opaque.rbegin(); shape != opaque.rend() && shape->vertex >= at; ++shape)
            shape->vertex += added;
    }
    if (isOpaqueShape) keepIfOpaque(at);
    lastEmitted = at;
    const int first = at - batches[batch].firstVertex;
    shapeIndices.clear();
    for (int i = 2; i < added; ++i) shapeIndices.insert(shapeIndices.end(), {first, first + i - 1, first + i});
    indices.insert(indices.begin() + indexAt, shapeIndices.begin(), shapeIndices.end());
    if (!isLast) {
        batches.back().firstVertex += added;
        batches.back().firstIndex += static_cast<int>(shapeIndices.size());
    }
}
