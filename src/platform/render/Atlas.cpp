#include "platform/render/Atlas.h"

#include <SDL_render.h>

#include "platform/core/FrameTime.h"

namespace {

constexpr int mostSharedPixels = 400 * 400;
constexpr int longestSharedSide = 1024;
constexpr int shelfStep = 8;
// In frames, or the time they take at full pace, whichever passes first.
constexpr int sweepPeriod = 120;
constexpr int leastTimeBetweenClears = 1800;
constexpr double framesASecond = 60;
// A page is filled in shelves, each a little higher than the pictures on it.
int shelfHeightFor(int height) {
    return (height + height / 8 + shelfStep - 1) / shelfStep * shelfStep;
}
// What a screen shows fills about that many pages. A page costs memory from when it is made until the atlas is cleared,
// so they are small and made as they are needed.
constexpr size_t pagesOfAScreen = 2;
// Pages beyond these hold only what has not been shown for a while.
constexpr size_t mostSharedPages = 2 * pagesOfAScreen;

// Repeats the outermost pixels once, so that smoothing never reaches a neighbour on the page.
Bitmap withRim(const Bitmap& bitmap) {
    Bitmap padded(bitmap.width + 2, bitmap.height + 2);
    padded.paste(bitmap, 1, 1);
    for (int y = 1; y <= bitmap.height; ++y) {
        std::memcpy(padded.pixel(0, y), padded.pixel(1, y), 4);
        std::memcpy(padded.pixel(bitmap.width + 1, y), padded.pixel(bitmap.width, y), 4);
    }
    std::memcpy(padded.pixel(0, 0), padded.pixel(0, 1), size_t{4} * padded.width);
    std::memcpy(padded.pixel(0, bitmap.height + 1), padded.pixel(0, bitmap.height), size_t{4} * padded.width);
    return padded;
}

}  // namespace

// What is kept is bounded both by frames and by time: a game that draws seldom, as when little moves, keeps no
// more than one that draws all the time.
void Atlas::beginFrame() {
    now = {now.frame + 1, FrameTime::unscaledNow()};
    // Shelves cannot give single pictures back. Once they have spilled onto another page, starting afresh leaves
    // only what is still shown: now and then, and soon once there are more pages than the most. Clears are spaced
    // so that a screen that needs more than those is not drawn anew every frame.
    if (pages.size() > mostSharedPages && isPast(lastCleared, sweepPeriod)) return clear();
    if (!isPast(lastSwept, sweepPeriod)) return;
    lastSwept = now;
    if (pages.size() > pagesOfAScreen && isPast(lastCleared, leastTimeBetweenClears)) return clear();
    std::erase_if(entries,
                  [this](const auto& entry) { return entry.second.own && isPast(entry.second.lastUsed, sweepPeriod); });
}

bool Atlas::isPast(const Moment& since, int frames) const {
    return now.frame - since.frame >= frames || now.seconds - since.seconds >= frames / framesASecond;
}

void Atlas::clear() {
    entries.clear();
    shelves.clear();
    uploads.clear();
    // Every page goes, the first too: a new one holds memory only where pictures are put.
    pages.clear();
    freeFrom = 0;
    lastCleared = now;
}

void Atlas::makeFirstPage() {
    if (pages.empty()) pages.push_back(makePage(pageWidth, pageHeight));
}

const Atlas::Region* Atlas::find(uint64_t key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    found->second.lastUsed = now;
    return &found->second.region;
}

const Atlas::Region& Atlas::add(uint64_t key, Bitmap bitmap, Vec2 offset, std::optional<Coverage> coverage) {
    Entry& entry =
        entries[key] = {{.size = Vec2(bitmap.width, bitmap.height), .offset = offset}, nullptr, nullptr, now};
    if (bitmap.bytes.empty()) return entry.region;
    if (coverage) {
        entry.coverage = std::make_shared<const Coverage>(std::move(*coverage));
        entry.region.coverage = entry.coverage.get();
    }

    if (bitmap.width * bitmap.height > mostSharedPixels || std::max(bitmap.width, bitmap.height) > longestSharedSide ||
        shelfHeightFor(bitmap.height + 2) > pageHeight) {
        entry.own = makePage(bitmap.width, bitmap.height);
        uploads.push_back({entry.own, 0, 0, std::move(bitmap)});
        entry.region.page = entry.own.get();
        entry.region.uv = {Vec2(0), Vec2(1)};
        return entry.region;
    }

    Bitmap padded = withRim(bitmap);
    Shelf& shelf = shelfFor(padded.width, padded.height);
    const int left = std::exchange(shelf.used, shelf.used + padded.width);
    uploads.push_back({shelf.page, left, shelf.y, std::move(padded)});
    const Vec2 corner(left + 1, shelf.y + 1);
    const Vec2 page(pageWidth, pageHeight);
    entry.region.page = shelf.page.get();
    entry.region.uv = {corner / page, (corner + entry.region.size) / page};
    return entry.region;
}

void Atlas::upload() {
    for (const auto& [page, x, y, bitmap] : std::exchange(uploads, {})) {
        const SDL_Rect place{x, y, bitmap.width, bitmap.height};
        SDL_UpdateTexture(page.get(), &place, bitmap.bytes.data(), bitmap.width * 4);
    }
}

Atlas::Page Atlas::makePage(int width, int height) const {
    SDL_Texture* const texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) throw std::runtime_error(fmt::format("cannot make a texture: {}", SDL_GetError()));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, SDL_DestroyTexture};
}

Atlas::Shelf& Atlas::shelfFor(int width, int height) {
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        const bool suits =
            shelf.height >= height && shelf.height <= height * 3 / 2 + shelfStep && shelf.used + width <= pageWidth;
        if (suits && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (best) return *best;

    const int shelfHeight = shelfHeightFor(height);
    if (pages.empty() || freeFrom + shelfHeight > pageHeight) {
        pages.push_back(makePage(pageWidth, pageHeight));
        freeFrom = 0;
    }
    return shelves.emplace_back(Shelf{pages.back(), std::exchange(freeFrom, freeFrom + shelfHeight), shelfHeight, 0});
}
