#include "platform/render/PainterParts.h"

#include <algorithm>
#include <limits>
#include <memory>

void Painter::paintGraphic(Graphic& graphic, const Rect& box) {
    if (!graphic.drawsFromFields()) return graphic.paint(*this, box);
    std::unique_ptr<DrawnShapes>& kept = graphic.drawnShapes;
    if (!kept) kept = std::make_unique<DrawnShapes>();
    DrawnShapes& before = *kept;
    if (before.drawer == drawer && before.scale == scale)
        longest = std::max(longest, length(transform.origin - before.transform.origin) * scale);
    if (before.drawer == drawer && (drawsAsBefore(before, graphic, box) || placesAsBefore(before, graphic, box))) {
        ++keptGraphics;
        return drawAgain(before);
    }

    before.drawer = drawer;
    before.transform = transform;
    before.box = box;
    before.clip = clip;
    before.canvas = canvas;
    before.origin = canvasCenter + (run ? runNudge : Vec2(0));
    before.alpha = alpha;
    before.scale = scale;
    before.inRun = run.has_value();
    before.runAlpha = run ? run->alpha : 0;
    before.isWhole = true;
    before.atlasLayout = atlas.layout();
    before.used.clear();
    before.textures.clear();
    before.steps.clear();
    before.vertices.clear();
    before.unfaded.clear();
    before.onNode.clear();
    before.placesWhole = true;
    before.beyondClip.clear();
    before.shortOfCanvas.clear();
    before.hidingNothing.clear();
    drawing = &before;
    try {
        graphic.paint(*this, box);
    } catch (...) {
        before.isWhole = false;
        drawing = nullptr;
        throw;
    }
    drawing = nullptr;
    // Read after it drew, as drawing may look up its words anew.
    before.revision = graphic.revision();
}

bool Painter::drawsAsBefore(DrawnShapes& before, const Graphic& graphic, const Rect& box) {
    const bool standsSo =
        before.isWhole && before.revision == graphic.revision() && before.transform.origin == transform.origin &&
        before.transform.xAxis == transform.xAxis && before.transform.yAxis == transform.yAxis && before.box == box &&
        before.clip == clip && before.canvas == canvas && before.alpha == alpha && before.scale == scale &&
        before.inRun == run.has_value() && before.origin == canvasCenter + (run ? runNudge : Vec2(0)) &&
        (!run || before.runAlpha == run->alpha);
    return standsSo && findsWhatItDrewFrom(before);
}

// A texture written to since, or a picture that left the atlas and came back elsewhere, is drawn anew. Each is kept in
// the atlas, as drawing it would; where the atlas moved nothing since they were looked up, without looking them up
// again.
bool Painter::findsWhatItDrewFrom(DrawnShapes& before) {
    for (const auto& [texture, content] : before.textures) {
        if (texture->contentId() != content) return false;
    }
    if (before.atlasLayout == atlas.layout()) {
        for (const DrawnShapes::Used& used : before.used) atlas.drewFrom(*used.region);
        return true;
    }
    for (DrawnShapes::Used& used : before.used) {
        const Source* now = atlas.find(used.key);
        if (!now || now->page != used.page || now->uv != used.uv) return false;
        used.region = now;
    }
    before.atlasLayout = atlas.layout();
    return true;
}

// A graphic that moves, grows or turns on the screen, such as a label carried by what breathes or a face that breathes
// itself, draws the same shapes elsewhere: what it draws follows from its fields and its box alone, and its node's
// place only places it. Each corner is placed again from where it lies on the node, as drawing it anew would place it,
// and what it hides is found again, as long as every shape still goes whole onto the canvas, and what lay beyond the
// clip, fell short of covering the canvas or hid no pixel stays so.
bool Painter::placesAsBefore(DrawnShapes& before, const Graphic& graphic, const Rect& box) {
    const bool placedOnly = before.isWhole && before.placesWhole && before.revision == graphic.revision() &&
                            before.box == box && before.clip == clip && before.canvas == canvas &&
                            before.alpha == alpha && before.scale == scale && before.inRun == run.has_value() &&
                            before.origin == canvasCenter + (run ? runNudge : Vec2(0)) &&
                            (!run || before.runAlpha == run->alpha) && before.onNode.size() == before.vertices.size();
    if (!placedOnly) return false;
    if (std::ranges::any_of(before.shortOfCanvas, [&](const Rect& shade) { return coversCanvas(shade); }) ||
        std::ranges::any_of(before.hidingNothing, [&](const Rect& solid) { return hiddenPixels(solid).has_value(); }))
        return false;
    // Placed as a whole rectangle, what lay beyond the clip is checked a little more widely than its shape reaches.
    constexpr float margin = 1.f / 64;
    for (const Rect& shape : before.beyondClip) {
        if (transform.apply(shape).grown(margin).overlaps(clip)) return false;
    }
    movedCorners.clear();
    movedBounds.clear();
    for (const Step& step : before.steps) {
        if (step.kind == Step::Kind::Hidden) {
            const std::optional<Rect> hidden = hiddenPixels(step.onNode);
            if (!hidden) return false;
            movedBounds.push_back(*hidden);
            continue;
        }
        if (step.kind != Step::Kind::Shape) return false;
        Rect onCanvas{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        Rect pixels = onCanvas;
        const auto first = static_cast<size_t>(step.first), count = static_cast<size_t>(step.count);
        for (size_t at = first; at < first + count; ++at) {
            const Vec2 placed = transform.apply(before.onNode[at]);
            onCanvas = {{std::min(onCanvas.min.x, placed.x), std::min(onCanvas.min.y, placed.y)},
                        {std::max(onCanvas.max.x, placed.x), std::max(onCanvas.max.y, placed.y)}};
            const Vec2 pixel = movedCorners.emplace_back(pixelOf(placed));
            pixels = {{std::min(pixels.min.x, pixel.x), std::min(pixels.min.y, pixel.y)},
                      {std::max(pixels.max.x, pixel.x), std::max(pixels.max.y, pixel.y)}};
        }
        const bool isInside = onCanvas.min.x >= clip.min.x && onCanvas.min.y >= clip.min.y &&
                              onCanvas.max.x <= clip.max.x && onCanvas.max.y <= clip.max.y;
        if (!isInside || !onCanvas.overlaps(clip) || isSplit(onCanvas)) return false;
        movedBounds.push_back(pixels.grown(1));
    }
    if (!findsWhatItDrewFrom(before)) return false;
    size_t corner = 0;
    for (size_t i = 0; i < before.steps.size(); ++i) {
        Step& step = before.steps[i];
        step.bounds = movedBounds[i];
        if (step.kind != Step::Kind::Shape) continue;
        for (int at = step.first; at < step.first + step.count; ++at, ++corner) {
            before.vertices[static_cast<size_t>(at)].x = movedCorners[corner].x;
            before.vertices[static_cast<size_t>(at)].y = movedCorners[corner].y;
        }
    }
    before.transform = transform;
    return true;
}

void Painter::drawAgain(const DrawnShapes& before) {
    placedAt.clear();
    const std::span<const Vertex> madeBefore = before.vertices;
    const std::span<const uint8_t> unfadedBefore = before.unfaded;
    for (const Step& step : before.steps) {
        int at = -1;
        switch (step.kind) {
            case Step::Kind::Shape: {
                const auto first = static_cast<size_t>(step.first), count = static_cast<size_t>(step.count);
                place(step.page, madeBefore.subspan(first, count),
                      run ? unfadedBefore.subspan(first, count) : std::span<const uint8_t>{}, step.bounds,
                      step.isOpaque);
                at = lastEmitted;
                break;
            }
            case Step::Kind::Cover:
                if (covers.empty() || covers.back() != batches.size()) covers.push_back(batches.size());
                isShaded = !step.isOpaque;
                startsBatch = true;
                break;
            case Step::Kind::Hidden: opaque.push_back({step.bounds, placedAt[static_cast<size_t>(step.first)]}); break;
        }
        placedAt.push_back(at);
    }
}

uint64_t Painter::nextDrawer() {
    static uint64_t last = 0;
    return ++last;
}

void Painter::drewFrom(uint64_t key, const Source& region) {
    if (!drawing || (!drawing->used.empty() && drawing->used.back().key == key)) return;
    drawing->used.push_back({key, &region, region.page, region.uv});
}
