#include "platform/render/Painter.h"

#include <algorithm>
#include <memory>

void Painter::paintGraphic(Graphic& graphic, const Rect& box) {
    if (!graphic.drawsFromFields()) return graphic.paint(*this, box);
    std::unique_ptr<DrawnShapes>& kept = graphic.drawnShapes;
    if (!kept) kept = std::make_unique<DrawnShapes>();
    DrawnShapes& before = *kept;
    if (before.drawer == drawer && before.scale == scale)
        longest = std::max(longest, length(transform.origin - before.transform.origin) * scale);
    if (before.drawer == drawer && drawsAsBefore(before, graphic, box)) {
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
    if (!standsSo) return false;
    // A texture written to since, or a picture that left the atlas and came back elsewhere, is drawn anew. Each is
    // kept in the atlas, as drawing it would; where the atlas moved nothing since they were looked up, without looking
    // them up again.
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
