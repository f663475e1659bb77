#include "platform/render/Painter.h"

#include <algorithm>
#include <utility>

#include "platform/render/PainterParts.h"

// The pictures and glyphs that the picture threads prepare: those that a frame wants now, those prepared ahead of the
// screens that will show them, those held ready for a screen about to be shown and those wanted soon, and how each
// comes onto the atlas's pages and to the graphics card.

using painting::halvedSize;
using painting::KeyKind;
using painting::keyOf;
using painting::mostHalvings;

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

bool Painter::putGlyphsAhead(std::u32string_view codes, const TextStyle& style, float outline) {
    if (scale <= 0) return true;
    drawnGlyphs.collect();
    bool allCame = true;
    bool put = false;
    // The outline is drawn beneath the glyphs themselves.
    for (const float edge : {outline, 0.f}) {
        const GlyphCache::Style drawn = GlyphCache::styleOf(style, edge, scale);
        for (const char32_t code : codes) {
            const uint64_t key = glyphKey(code, drawn);
            if (code <= U' ' || atlas.holds(key)) continue;
            std::optional<Fonts::Glyph> kept = drawnGlyphs.findWithRim(key);
            if (!kept) {
                allCame &= !drawnGlyphs.isComing(key);
                continue;
            }
            Bitmap& glyph = kept->bitmap;
            if (glyph.bytes.empty()) {
                atlas.add(key, std::move(glyph), kept->offset);
            } else if (atlas.hasRoomFor(glyph.width - 2, glyph.height - 2)) {
                atlas.addWithRim(key, std::move(glyph), kept->offset);
            } else {
                continue;
            }
            put = true;
        }
        if (outline <= 0) break;
    }
    if (put) atlas.upload();
    return allCame;
}

bool Painter::hasGlyphsOnThePages(std::u32string_view codes, const TextStyle& style, float outline) const {
    for (const float edge : {outline, 0.f}) {
        const GlyphCache::Style drawn = GlyphCache::styleOf(style, edge, scale);
        for (const char32_t code : codes) {
            if (code > U' ' && !atlas.holds(glyphKey(code, drawn))) return false;
        }
        if (outline <= 0) break;
    }
    return true;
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

bool Painter::hasWorkAhead() {
    if (!ahead.empty() || !heldAhead.empty()) return true;
    return std::ranges::any_of(holds, [this](const std::weak_ptr<const Held>& weak) {
        const std::shared_ptr<const Held> held = weak.lock();
        return held && !isSent(*held);
    });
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
        // Put on the pages meanwhile by what drew or prepared it ahead, it needs no picture of its own: one that was
        // made for it is let go, not kept while the hold lives.
        if (atlas.keep(key)) {
            heldAhead.erase(key);
            continue;
        }
        if (wanted.contains(key)) continue;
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
