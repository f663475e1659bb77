#include "platform/render/Painter.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/render/Fonts.h"
#include "platform/render/PainterParts.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneWalk.h"

using painting::halvedSize;
using painting::KeyKind;
using painting::keyOf;

namespace {

Painter* drawingPainter = nullptr;

}  // namespace

Painter::Painter(Atlas& atlas, bool forSoftware)
    : atlas(atlas),
      splitsLargeShapes(forSoftware),
      cornersOnPixels(forSoftware),
      ownGlyphs(std::in_place, workers, glyphKey),
      drawnGlyphs(*ownGlyphs) {}

Painter::Painter(Atlas& atlas, bool forSoftware, GlyphCache& glyphs)
    : atlas(atlas), splitsLargeShapes(forSoftware), cornersOnPixels(forSoftware), drawnGlyphs(glyphs) {}

Painter::~Painter() {
    if (drawingPainter == this) drawingPainter = nullptr;
}

Painter* Painter::active() {
    return drawingPainter;
}

uint64_t Painter::glyphKey(char32_t code, const GlyphCache::Style& style) {
    return keyOf(KeyKind::Glyph, uint64_t{code} << 1 | static_cast<uint64_t>(style.weight), style.pixelSize,
                 style.outline);
}

bool Painter::paintScene(Vec2 center, float pixelsPerUnit, bool patient) {
    canvasCenter = center;
    scale = pixelsPerUnit;
    isPatient = patient;
    drawingPainter = this;
    newGlyphs = 0;
    keptGraphics = 0;
    longest = 0;
    drawnGlyphs.drawsAt(pixelsPerUnit);
    drawnGlyphs.drawAskedAhead();
    drawnGlyphs.collect();
    // What is wanted goes before what may be.
    int64_t bytesLeft = patient ? std::numeric_limits<int64_t>::max() : bytesWantedAFrame;
    collectFinished(bytesLeft);
    hasUrgentGlyphs = false;
    paintOnce();
    // The glyphs and urgent pictures that the first pass asked for were drawn meanwhile; the second shows them. Where
    // the frame leaves faint pictures out all the same, such as those of a dialog that rises from its tap, the faint
    // glyphs come with them between frames instead: the frame would wait for them and paint everything again only to
    // leave the dialog out as it is.
    const bool hasUrgentPictures = std::ranges::any_of(wanted, [](const auto& entry) { return entry.second.isUrgent; });
    // Pictures held ready that the time between the frames left no room to put on the pages, such as the icons of the
    // entrances that a level opens on home as they fade in, are finished: where they are all that the frame left out,
    // it takes them and is painted again whole, instead of showing them a frame later.
    const bool leftOutOnlyHeld =
        !wanted.empty() && wantedGlyphs.empty() && !skippedGlyphs && std::ranges::all_of(wanted, [](const auto& entry) {
            return entry.second.wasHeld && entry.second.bitmap.valid() &&
                   entry.second.bitmap.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    const bool leavesFaintOut = !wanted.empty() && !hasUrgentPictures && !hasUrgentGlyphs && !leftOutOnlyHeld;
    bool isNew = !leavesFaintOut && collectGlyphs();
    if (hasUrgentPictures || leftOutOnlyHeld) isNew |= collectWanted(bytesLeft);
    if (isNew) paintOnce();
    placements = std::move(placedNow);
    placedNow.clear();
    // A screen's large picture that this frame did not take is shown at another size, later or not at all, and is not
    // prepared so again.
    for (const uint64_t key : soon.keys()) untakenSoon.insert(key);
    soon.clear();
    complete = wanted.empty() && wantedGlyphs.empty() && !skippedGlyphs;
    return complete;
}

void Painter::paintAgain(const std::function<void(const Painter&)>& look) {
    DrawList shown = std::move(static_cast<DrawList&>(*this));
    std::vector<size_t> shownCovers = std::move(covers);
    std::vector<Whole> shownWholes = std::move(wholes);
    const auto placedBefore = placements;
    const bool wasComplete = complete;
    const int kept = keptGraphics;
    const float furthest = longest;
    paintScene(canvasCenter, scale, isPatient);
    // Those put on the pages meanwhile go to the card before anything is drawn from them.
    atlas.upload();
    look(*this);
    static_cast<DrawList&>(*this) = std::move(shown);
    covers = std::move(shownCovers);
    wholes = std::move(shownWholes);
    placements = placedBefore;
    complete = wasComplete;
    keptGraphics = kept;
    longest = furthest;
}

bool Painter::mayComeLate() const {
    return !isPatient && (alpha < stillFaint || (run && run->isOpening));
}

void Painter::leavesOut() {
    if (!run) return;
    if (!run->leftOutFrom) run->leftOutFrom = static_cast<int>(vertices.size());
    const Rect shown = transform.apply(nodeBox).intersection(clip);
    if (shown.empty()) return;
    // The canvas's y grows upwards, the screen's downwards.
    const Vec2 first = pixelOf(shown.min), last = pixelOf(shown.max);
    const Rect reach{{std::min(first.x, last.x), std::min(first.y, last.y)},
                     {std::max(first.x, last.x), std::max(first.y, last.y)}};
    const Rect& before = run->leftOutReach.value_or(reach);
    run->leftOutReach = Rect{{std::min(before.min.x, reach.min.x), std::min(before.min.y, reach.min.y)},
                             {std::max(before.max.x, reach.max.x), std::max(before.max.y, reach.max.y)}};
}

void Painter::paintOnce() {
    static SceneWalk walk;
    skippedGlyphs = false;
    vertices.clear();
    indices.clear();
    batches.clear();
    opaque.clear();
    covers.clear();
    isShaded = false;
    wholes.clear();
    run.reset();
    startsBatch = false;
    joinableFrom = 0;
    canvas = Scene::top().localRect();
    const std::vector<PlacedNode>& list = walk.visible();
    for (size_t at = 0; at < list.size(); ++at) {
        fetchAhead(list, at);
        const PlacedNode& placed = list[at];
        if (placed.clip.empty()) continue;
        runWith(placed);
        alpha = placed.alpha;
        clip = placed.clip;
        transform = placed.transform;
        nodeBox = placed.box;
        for (Graphic* graphic : placed.graphics) {
            if (graphic->isEnabled()) guarded([&] { paintGraphic(*graphic, placed.box); });
        }
    }
    endRun();
}

// Painting waits mostly for memory, each graphic and what it drew last being touched first there: those of the nodes a
// few places on are fetched while these are painted, each step of the way as soon as the step before has come.
void Painter::fetchAhead(std::span<const PlacedNode> list, size_t at) {
    constexpr int cacheLine = 64;
    const auto fetch = [](const void* from, const void* to) {
        for (auto line = static_cast<const char*>(from); line < to; line += cacheLine) __builtin_prefetch(line);
        __builtin_prefetch(to);
    };
    const auto eachGraphic = [&](size_t ahead, const auto& take) {
        if (at + ahead >= list.size()) return;
        for (const Graphic* graphic : list[at + ahead].graphics) take(*graphic);
    };
    if (at + 8 < list.size()) __builtin_prefetch(list[at + 8].graphics.data());
    eachGraphic(6, [&](const Graphic& graphic) { fetch(&graphic, &graphic.drawnShapes); });
    eachGraphic(4, [&](const Graphic& graphic) {
        if (const DrawnShapes* drawn = graphic.drawnShapes.get()) fetch(drawn, &drawn->unfaded);
    });
    eachGraphic(3, [&](const Graphic& graphic) {
        if (const DrawnShapes* drawn = graphic.drawnShapes.get()) {
            for (const void* data :
                 {static_cast<const void*>(drawn->used.data()), static_cast<const void*>(drawn->textures.data()),
                  static_cast<const void*>(drawn->steps.data()), static_cast<const void*>(drawn->vertices.data())})
                __builtin_prefetch(data);
        }
    });
    eachGraphic(2, [&](const Graphic& graphic) {
        if (const DrawnShapes* drawn = graphic.drawnShapes.get()) {
            for (const auto& [texture, content] : drawn->textures) texture->fetchContentId();
        }
    });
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
    const Texture& texture = *sprite.texture;
    const int halvings = halvingsFor(sprite, drawnSize);

    // A patch goes to the card by itself: it shares a page with the other small pictures, and outlasts later writes.
    const Texture::Patch* patch = texture.patchAt(sprite.area);
    const uint64_t content = patch ? patch->contentId : texture.contentId();
    const uint64_t key = keyOf(KeyKind::Picture, content, halvings, static_cast<int>(gray));
    // Drawn now, what was prepared ahead holds its room as any picture shown does.
    if (!undrawnAhead.empty()) giveBackShare(key);
    const Source* whole = atlas.find(key);
    if (!whole) {
        if (drawing) drawing->isWhole = false;
        leavesOut();
        Wanted& picture = wanted.getOrAdd(key);
        picture.isUrgent |= !mayComeLate();
        // One prepared ahead is taken over, unless it is wanted at once and still waits behind other work: one not
        // begun yet, which waits behind all other work as what does not show, goes behind what shows. One prepared as
        // its screen opened is urgent work already.
        for (auto* early : {&ahead, &heldAhead, &soon}) {
            if (!early->contains(key)) continue;
            std::future<Prepared>& made = early->at(key);
            const bool isFinished = made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            if (!picture.isUrgent || early == &soon || isFinished) {
                if (early != &soon && !isFinished) workers.hasten(key);
                picture.bitmap = std::move(made);
                picture.wasHeld = early == &heldAhead && !(run && run->isOpening);
            }
            early->erase(key);
        }
        if (!picture.bitmap.valid()) {
            // The thread gets a texture of its own, as the game may write to this one meanwhile.
            Texture own = patch ? texture.copyOf(*patch) : texture;
            const bool rimmed = shares(own.width(), own.height(), halvings);
            // The frame waits for it: its page is made meanwhile.
            if (picture.isUrgent && !rimmed) {
                const auto [width, height] = halvedSize(own, halvings);
                atlas.makeOwnPageEarly(width, height);
            }
            picture.bitmap =
                workers.start(std::packaged_task<Prepared()>([own = std::move(own), halvings, gray, rimmed] {
                                  return painting::prepare(own, halvings, gray, rimmed);
                              }),
                              picture.isUrgent);
            sprite.texture->dropPixels();
        }
        return {};
    }
    drewFrom(key, *whole);
    if (drawing) drawing->textures.emplace_back(&texture, texture.contentId());
    if (patch) return *whole;
    Source source = *whole;
    source.uv = {whole->uv.min + whole->uv.size() * sprite.area.min,
                 whole->uv.min + whole->uv.size() * sprite.area.max};
    // What is clear is known of the whole texture only.
    if (sprite.area != Rect{{0, 0}, {1, 1}}) source.coverage = nullptr;
    return source;
}

// A whole picture drawn unfaded hides what lies under its solid part, from where its first piece went on.
void Painter::quad(const Source& source, const Rect& box, const Color& color, const Rect& part) {
    const Atlas::Coverage* coverage = part == Rect{{0, 0}, {1, 1}} ? source.coverage : nullptr;
    // Of a part of the picture, such as a backdrop cut to the screen that it covers, the solid part inside it. The
    // software renderer cuts a stretched picture at whole texels where a redrawn box crosses it, so that what lies
    // under a picture's solid part is left to be drawn there too.
    const bool mayHide = !cornersOnPixels && source.coverage && source.coverage->solid && hidesBelow(color, color);
    const Rect solid = mayHide ? source.coverage->solid->intersection(part) : Rect{};
    earliestPlaced = std::numeric_limits<int>::max();
    if (coverage && !coverage->visible.empty()) {
        quadByCells(source, box, color);
    } else {
        quadOf(source, box, color, part);
    }
    if (!mayHide || solid.empty() || earliestPlaced == std::numeric_limits<int>::max()) return;
    const Vec2 size = box.size();
    const auto across = [&](float x) { return box.min.x + size.x * (x - part.min.x) / part.width(); };
    const auto down = [&](float y) { return box.max.y - size.y * (y - part.min.y) / part.height(); };
    keepOpaque({{across(solid.min.x), down(solid.max.y)}, {across(solid.max.x), down(solid.min.y)}}, earliestPlaced);
}

void Painter::quadOf(const Source& source, const Rect& box, const Color& color, const Rect& part) {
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
            quadOf(whole,
                   {{box.min.x + size.x * left, box.max.y - size.y * bottom},
                    {box.min.x + size.x * right, box.max.y - size.y * top}},
                   color, {{left, top}, {right, bottom}});
            column = end;
        }
    }
}

void Painter::glyph(char32_t code, const TextStyle& style, float outline, Vec2 pen, const Color& color) {
    const GlyphCache::Style drawn = GlyphCache::styleOf(style, outline, scale);
    const float unit = GlyphCache::unitOf(style, drawn);
    const uint64_t key = glyphKey(code, drawn);
    const Source* source = atlas.find(key);
    if (!source) {
        drawnGlyphs.asked(code, drawn);
        // Unpacked with the rim that the page gives it, so that it is not copied again to get one.
        if (auto kept = drawnGlyphs.findWithRim(key))
            source = kept->bitmap.bytes.empty() ? &atlas.add(key, std::move(kept->bitmap), kept->offset)
                                                : &atlas.addWithRim(key, std::move(kept->bitmap), kept->offset);
    }
    if (!source) {
        if (drawing) drawing->isWhole = false;
        leavesOut();
        // Drawn on the workers while the rest is painted, and shown by the second pass.
        constexpr int newGlyphsInAFrame = 40;
        if (wantedGlyphs.contains(key)) {
            hasUrgentGlyphs |= !mayComeLate();
            return;
        }
        if (++newGlyphs > newGlyphsInAFrame && mayComeLate()) {
            skippedGlyphs = true;
            return;
        }
        hasUrgentGlyphs |= !mayComeLate();
        wantedGlyphs.add(key,
                         workers.start(std::packaged_task<GlyphCache::Drawn()>(
                                           [order = Fonts::order(code, drawn.weight, drawn.pixelSize, drawn.outline)] {
                                               // With the rim that the page gives it, added here rather than in
                                               // the frame that waits for it.
                                               GlyphCache::Drawn made = GlyphCache::draw(order);
                                               Bitmap& glyph = made.glyph.bitmap;
                                               if (!glyph.bytes.empty()) glyph = Atlas::withRim(glyph);
                                               return made;
                                           }),
                                       true));
        return;
    }
    drewFrom(key, *source);
    const Vec2 corner = pen + source->offset * unit;
    const Rect box{{corner.x, corner.y - source->size.y * unit}, {corner.x + source->size.x * unit, corner.y}};
    if (gathersGlyphs) {
        pendingGlyphs.push_back({*source, box, color});
        return;
    }
    quad(*source, box, color);
}

void Painter::beginGlyphs() {
    gathersGlyphs = true;
    pendingGlyphs.clear();
}

void Painter::endGlyphs() {
    gathersGlyphs = false;
    const bool oneColor = std::ranges::all_of(
        pendingGlyphs, [&](const GlyphAt& glyph) { return glyph.color == pendingGlyphs.front().color; });
    if (!oneColor) {
        for (const GlyphAt& glyph : pendingGlyphs) quad(glyph.source, glyph.box, glyph.color);
        return;
    }
    // A page at a time, in the order in which their first glyphs come, each page's glyphs in their own order.
    for (size_t first = 0; first < pendingGlyphs.size(); ++first) {
        SDL_Texture* const page = pendingGlyphs[first].source.page;
        if (!page) continue;
        for (size_t i = first; i < pendingGlyphs.size(); ++i) {
            GlyphAt& glyph = pendingGlyphs[i];
            if (glyph.source.page != page) continue;
            quad(glyph.source, glyph.box, glyph.color);
            glyph.source.page = nullptr;
        }
    }
    pendingGlyphs.clear();
}
