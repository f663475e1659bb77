#include "platform/render/Painter.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/render/Fonts.h"
#include "platform/render/PainterParts.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneWalk.h"

using painting::KeyKind;
using painting::keyOf;

namespace {

// A picture's size once halved that many times, as it is prepared.
std::pair<int, int> halvedSize(const Texture& texture, int halvings) {
    int width = texture.width(), height = texture.height();
    for (int i = 0; i < halvings; ++i) width = (width + 1) / 2, height = (height + 1) / 2;
    return {width, height};
}

Painter* drawingPainter = nullptr;

// A picture is prepared at most that many times halved, for a node that small.
constexpr int mostHalvings = 3;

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

bool Painter::collectGlyphs() {
    if (wantedGlyphs.empty()) return false;
    for (auto& [key, glyph] : wantedGlyphs) putGlyph(key, workers.await(glyph));
    wantedGlyphs.clear();
    return true;
}

void Painter::collectFinishedGlyphs() {
    for (const uint64_t key : wantedGlyphs.keys()) {
        std::future<GlyphCache::Drawn>& glyph = wantedGlyphs.at(key);
        if (glyph.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        putGlyph(key, glyph.get());
        wantedGlyphs.erase(key);
    }
}

void Painter::putGlyph(uint64_t key, GlyphCache::Drawn made) {
    drawnGlyphs.keep(key, std::move(made.packed));
    Bitmap& drawn = made.glyph.bitmap;
    drawn.bytes.empty() ? atlas.add(key, std::move(drawn), made.glyph.offset)
                        : atlas.addWithRim(key, std::move(drawn), made.glyph.offset);
}

// The urgent ones whatever they come to, the rest as they are finished while the bytes last.
bool Painter::collectWanted(int64_t& bytesLeft) {
    const size_t before = wanted.size();
    for (const uint64_t key : wanted.keys()) {
        Wanted& picture = wanted.at(key);
        if (!picture.isUrgent &&
            (bytesLeft <= 0 || picture.bitmap.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
            continue;
        Prepared made = workers.await(picture.bitmap);
        bytesLeft -= std::ssize(made.bitmap.bytes);
        put(key, std::move(made));
        wanted.erase(key);
    }
    return wanted.size() != before;
}

const Atlas::Region& Painter::put(uint64_t key, Prepared made) {
    if (made.rimmed) return atlas.addWithRim(key, std::move(made.bitmap), Vec2(0), std::move(made.coverage));
    return atlas.add(key, std::move(made.bitmap), Vec2(0), std::move(made.coverage));
}

bool Painter::shares(int width, int height, int halvings) const {
    for (int i = 0; i < halvings; ++i) width = (width + 1) / 2, height = (height + 1) / 2;
    return !atlas.takesAPageOfItsOwn(width, height);
}

void Painter::collectAhead(int64_t& bytesLeft) {
    for (const uint64_t key : ahead.keys()) {
        if (bytesLeft <= 0) return;
        std::future<Prepared>& picture = ahead.at(key);
        if (picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        Prepared made = picture.get();
        const int rim = made.rimmed ? 2 : 0;
        // Pictures shown since may have taken the room.
        if (!atlas.find(key) && atlas.hasRoomFor(made.bitmap.width - rim, made.bitmap.height - rim)) {
            bytesLeft -= std::ssize(made.bitmap.bytes);
            put(key, std::move(made));
        } else {
            giveBackShare(key);
        }
        ahead.erase(key);
    }
}

// Those prepared ahead have what the wanted leave of the smaller share.
void Painter::collectFinished(int64_t& bytesLeft) {
    const int64_t before = bytesLeft;
    collectWanted(bytesLeft);
    int64_t aheadLeft =
        before == std::numeric_limits<int64_t>::max() ? before : bytesCopiedAFrame - (before - bytesLeft);
    collectAhead(aheadLeft);
}

void Painter::sendAhead() {
    int64_t bytesLeft = bytesWantedAFrame;
    collectFinished(bytesLeft);
    collectFinishedGlyphs();
    atlas.upload();
    renewAhead();
    drawnGlyphs.drawAskedAhead();
    drawnGlyphs.drawFoundAhead(false);
}

bool Painter::awaitWanted(std::chrono::steady_clock::time_point until) {
    bool isAnyFinished = false;
    for (auto& [key, picture] : wanted) {
        if (picture.bitmap.wait_until(until) != std::future_status::ready) return isAnyFinished;
        isAnyFinished = true;
    }
    for (auto& [key, glyph] : wantedGlyphs) {
        if (glyph.wait_until(until) != std::future_status::ready) break;
        isAnyFinished = true;
    }
    return isAnyFinished;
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

int Painter::halvingsFor(const Sprite& sprite, Vec2 drawnSize) const {
    const Vec2 fineness = sprite.nativeSize() * sprite.texture->density() / (drawnSize * scale);
    int halvings = 0;
    for (float surplus = std::min(fineness.x, fineness.y); surplus >= 1.95f && halvings < mostHalvings; surplus /= 2)
        ++halvings;
    return halvings;
}

void Painter::prepareAhead(const SpritePtr& sprite, Vec2 drawnSize) {
    if (!sprite || startAhead(*sprite, drawnSize) != Asking::Refused) return;
    const uint64_t key = keyOf(KeyKind::Picture, sprite->texture->contentId(), halvingsFor(*sprite, drawnSize),
                               static_cast<int>(Gray::None));
    if (refusedKeys.insert(key).second) refusedAhead.push_back({key, sprite, drawnSize, screenAhead});
}

Painter::Asking Painter::startAhead(const Sprite& sprite, Vec2 drawnSize) {
    if (!sprite.texture || drawnSize.x <= 0 || drawnSize.y <= 0) return Asking::NotNeeded;
    const Texture& texture = *sprite.texture;
    // A picture written into at run time changes before it is shown.
    if (texture.patchAt(sprite.area)) return Asking::NotNeeded;
    const int halvings = halvingsFor(sprite, drawnSize);
    const uint64_t key = keyOf(KeyKind::Picture, texture.contentId(), halvings, static_cast<int>(Gray::None));
    if (wanted.contains(key) || ahead.contains(key) || atlas.find(key)) return Asking::NotNeeded;
    const auto [width, height] = halvedSize(texture, halvings);
    // One that would need a page of its own never shares one.
    if (atlas.takesAPageOfItsOwn(width, height)) return Asking::NotNeeded;
    if (!mayPrepareAhead(key, width, height, isSharedAhead(key))) return Asking::Refused;
    // What has room on a page shares it.
    ahead.add(key, workers.startSpare(std::packaged_task<Prepared()>([own = texture, halvings] {
                                          return painting::prepare(own, halvings, Gray::None, true);
                                      }),
                                      key));
    return Asking::Started;
}

void Painter::giveBackShare(uint64_t key) {
    const auto found = undrawnAhead.find(key);
    if (found == undrawnAhead.end()) return;
    (found->second.isShared ? sharedPixelsAhead : pixelsAhead) -= found->second.pixels;
    undrawnAhead.erase(found);
    shareCameBack = true;
}

void Painter::renewAhead() {
    // A page given back took with it what was prepared ahead onto it and never drawn.
    std::vector<uint64_t> gone;
    for (const auto& [key, share] : undrawnAhead) {
        if (!ahead.contains(key) && !atlas.holds(key)) gone.push_back(key);
    }
    for (const uint64_t key : gone) giveBackShare(key);
    if (!std::exchange(shareCameBack, false)) return;
    // A few at a time, so that the picture threads are not given more than a dialog's worth at once.
    constexpr size_t mostAhead = 8;
    const void* const asking = std::exchange(screenAhead, nullptr);
    while (!refusedAhead.empty() && ahead.size() < mostAhead) {
        const Refused& latest = refusedAhead.back();
        if (const SpritePtr sprite = latest.sprite.lock()) {
            screenAhead = latest.screen;
            if (startAhead(*sprite, latest.drawnSize) == Asking::Refused) break;
        }
        refusedKeys.erase(latest.key);
        refusedAhead.pop_back();
    }
    // Those left wait for the next share to come back, or for the threads to have taken these.
    if (!refusedAhead.empty() && ahead.size() >= mostAhead) shareCameBack = true;
    screenAhead = asking;
}

std::shared_ptr<const Painter::Held> Painter::hold(SpritePtr sprite, Vec2 drawnSize, Gray gray) {
    auto held = std::make_shared<const Held>(Held{.sprite = std::move(sprite), .drawnSize = drawnSize, .gray = gray});
    if (held->sprite && held->sprite->texture && drawnSize.x > 0 && drawnSize.y > 0) holds.push_back(held);
    return held;
}

bool Painter::isSent(const Held& held) {
    if (held.disc) return atlas.isSent(discKeyOf(*held.disc));
    if (!held.sprite || !held.sprite->texture || held.drawnSize.x <= 0 || held.drawnSize.y <= 0) return true;
    const Sprite& sprite = *held.sprite;
    Texture& texture = *sprite.texture;
    if (texture.patchAt(sprite.area)) return true;
    const int halvings = halvingsFor(sprite, held.drawnSize);
    return atlas.isSent(keyOf(KeyKind::Picture, texture.contentId(), halvings, static_cast<int>(held.gray)));
}

bool Painter::isOnThePages(const Sprite& sprite, Vec2 drawnSize, Gray gray) const {
    if (!sprite.texture) return false;
    return atlas.holds(
        keyOf(KeyKind::Picture, sprite.texture->contentId(), halvingsFor(sprite, drawnSize), static_cast<int>(gray)));
}

void Painter::workAhead(std::chrono::steady_clock::time_point until) {
    using Clock = std::chrono::steady_clock;
    std::erase_if(holds, [](const std::weak_ptr<const Held>& held) { return held.expired(); });
    std::vector<uint64_t> heldKeys;
    bool shared = false;
    for (const std::weak_ptr<const Held>& weak : holds) {
        const std::shared_ptr<const Held> held = weak.lock();
        if (held->disc) {
            shared |= workOnShapeAhead(*held->disc, heldKeys, until);
            continue;
        }
        const Sprite& sprite = *held->sprite;
        Texture& texture = *sprite.texture;
        // A picture written into at run time changes before it is shown.
        if (texture.patchAt(sprite.area)) continue;
        const int halvings = halvingsFor(sprite, held->drawnSize);
        const uint64_t key = keyOf(KeyKind::Picture, texture.contentId(), halvings, static_cast<int>(held->gray));
        heldKeys.push_back(key);
        if (atlas.keep(key) || wanted.contains(key)) continue;
        if (!heldAhead.contains(key)) {
            heldAhead.add(
                key, workers.startSpare(std::packaged_task<Prepared()>([own = texture, halvings, gray = held->gray] {
                                            return painting::prepare(own, halvings, gray);
                                        }),
                                        key));
            continue;
        }
        std::future<Prepared>& picture = heldAhead.at(key);
        const auto [width, height] = halvedSize(texture, halvings);
        const bool isOwn = atlas.takesAPageOfItsOwn(width, height);
        // One that shares a page makes one where those made have no room for it and none was made ahead.
        const auto takes = isOwn ? Atlas::ownPageTakes(width, height)
                           : atlas.hasRoomFor(width, height) || atlas.hasPageAhead()
                               ? Atlas::sharingTakes(width, height)
                               : Atlas::pageTakes;
        if (picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready || Clock::now() + takes > until)
            continue;
        Prepared made = picture.get();
        heldAhead.erase(key);
        if (isOwn) {
            atlas.addInBands(key, std::move(made.bitmap), std::move(made.coverage));
        } else {
            atlas.add(key, std::move(made.bitmap), Vec2(0), std::move(made.coverage));
            shared = true;
        }
        // The page holds it now.
        texture.dropPixels();
    }
    // Those put on a shared page go to the card now, not in the frame that shows them.
    if (shared) atlas.upload();
    // What is no longer held is not finished.
    for (const uint64_t key : heldAhead.keys()) {
        if (std::ranges::find(heldKeys, key) == heldKeys.end()) heldAhead.erase(key);
    }
    while (Clock::now() + Atlas::bandTakes <= until && atlas.sendBand()) continue;
}

bool Painter::decodesLong(const Texture& texture) {
    return size_t{4} * texture.width() * texture.height() >= PictureWorkers::largeBytes;
}

void Painter::prepareSoon(const Sprite& sprite, Vec2 drawnSize) {
    const TexturePtr& texture = sprite.texture;
    if (!texture || texture->patchAt(sprite.area) || drawnSize.x <= 0 || drawnSize.y <= 0) return;
    for (int halvings = 0; halvings <= mostHalvings; ++halvings) {
        const uint64_t key = keyOf(KeyKind::Picture, texture->contentId(), halvings, static_cast<int>(Gray::None));
        if (atlas.holds(key) || wanted.contains(key) || ahead.contains(key) || heldAhead.contains(key) ||
            soon.contains(key))
            return;
    }
    // A picture finer than the screen, such as a logo made for dense displays, is drawn halved on one that is not.
    const int halvings = halvingsFor(sprite, drawnSize);
    const uint64_t key = keyOf(KeyKind::Picture, texture->contentId(), halvings, static_cast<int>(Gray::None));
    if (untakenSoon.contains(key)) return;
    const bool rimmed = shares(texture->width(), texture->height(), halvings);
    soon.add(key, workers.start(std::packaged_task<Prepared()>([own = *texture, halvings, rimmed] {
                                    return painting::prepare(own, halvings, Gray::None, rimmed);
                                }),
                                true));
}

bool Painter::takesAPageOfItsOwn(const Sprite& sprite, Vec2 drawnSize) const {
    const auto [width, height] = halvedSize(*sprite.texture, halvingsFor(sprite, drawnSize));
    return atlas.takesAPageOfItsOwn(width, height);
}

bool Painter::isSharedAhead(uint64_t key) {
    constexpr int sharedFrom = 3;
    if (!screenAhead) return false;
    Asked& asked = askedAhead[key];
    if (std::exchange(asked.last, screenAhead) != screenAhead) ++asked.screens;
    return asked.screens >= sharedFrom;
}

// A quarter of a page at most of what no frame has drawn yet, and only while half a page stays free, so that what the
// game shows later still finds room without a page more; what several screens show has a quarter of its own, while a
// quarter stays free.
bool Painter::mayPrepareAhead(uint64_t key, int width, int height, bool isShared) {
    const int64_t pixels = int64_t{width} * height;
    if (isShared && sharedPixelsAhead + pixels <= atlas.pagePixels() / 4 &&
        atlas.freePixels() - pixels >= atlas.pagePixels() / 4 && atlas.hasRoomFor(width, height)) {
        sharedPixelsAhead += pixels;
        undrawnAhead[key] = {pixels, true};
        return true;
    }
    if (pixelsAhead + pixels > atlas.pagePixels() / 4 || atlas.freePixels() - pixels < atlas.pagePixels() / 2 ||
        !atlas.hasRoomFor(width, height))
        return false;
    pixelsAhead += pixels;
    undrawnAhead[key] = {pixels, false};
    return true;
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
