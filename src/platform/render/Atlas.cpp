#include "platform/render/Atlas.h"

#include <SDL_render.h>

#include <algorithm>

#include "platform/core/FrameTime.h"
#include "platform/render/PictureWorkers.h"

namespace {

constexpr int mostSharedPixels = 400 * 400;
constexpr int longestSharedSide = 1024;
// In frames, or the time they take at full pace, whichever passes first.
constexpr int sweepPeriod = 120;
constexpr int leastTimeBetweenClears = 1800;
constexpr double framesASecond = 60;
// What a screen shows fills about that many pages. A page costs memory from when it is made until the atlas is cleared,
// so they are small and made as they are needed.
constexpr size_t pagesOfAScreen = 2;
// Pages beyond these hold only what has not been shown for a while.
constexpr size_t mostSharedPages = 2 * pagesOfAScreen;
// With less room than this share of a page left, the next dialog may well need another: the pictures of a large one,
// such as the store, fill a good part of a page, and the places left between those already there fit few of them.
constexpr int64_t lowRoomShare = 2;

Atlas* drawingAtlas = nullptr;

// Lets go of the pictures, the large ones on the picture threads.
void letGo(std::vector<Bitmap> bitmaps) {
    std::vector<Bitmap> large;
    for (Bitmap& bitmap : bitmaps) {
        if (bitmap.bytes.size() >= PictureWorkers::largeBytes) large.push_back(std::move(bitmap));
    }
    if (!large.empty()) PictureWorkers::shared().letGo(std::move(large));
}

}  // namespace

std::optional<std::pair<Skyline::Place, size_t>> Skyline::placeFor(int wide, int high) const {
    if (wide > width || high > height) return std::nullopt;
    // The place nearest the top wins, and of those the leftmost.
    std::optional<size_t> best;
    Place place;
    for (size_t first = 0; first < steps.size() && steps[first].x + wide <= width; ++first) {
        int top = 0;
        for (size_t step = first; step < steps.size() && steps[step].x < steps[first].x + wide; ++step)
            top = std::max(top, steps[step].y);
        if (top + high <= height && (!best || top < place.y)) {
            best = first;
            place = {steps[first].x, top};
        }
    }
    if (!best) return std::nullopt;
    return std::pair(place, *best);
}

int64_t Skyline::freeArea() const {
    int64_t area = 0;
    for (const Step& step : steps) area += int64_t{step.width} * (height - step.y);
    return area;
}

std::optional<Skyline::Place> Skyline::put(int wide, int high) {
    const auto found = placeFor(wide, high);
    if (!found) return std::nullopt;
    const auto [place, best] = *found;
    // The new step covers the steps under it, and cuts the last of them short.
    const int right = place.x + wide;
    auto after = steps.begin() + static_cast<std::ptrdiff_t>(best);
    while (after != steps.end() && after->x + after->width <= right) after = steps.erase(after);
    if (after != steps.end() && after->x < right) {
        after->width -= right - after->x;
        after->x = right;
    }
    after = steps.insert(after, {place.x, wide, place.y + high});
    if (after != steps.begin() && std::prev(after)->y == after->y) {
        std::prev(after)->width += after->width;
        after = std::prev(steps.erase(after));
    }
    if (std::next(after) != steps.end() && std::next(after)->y == after->y) {
        after->width += std::next(after)->width;
        steps.erase(std::next(after));
    }
    return place;
}

Atlas* Atlas::drawing() {
    return drawingAtlas;
}

Atlas::~Atlas() {
    if (drawingAtlas == this) drawingAtlas = nullptr;
}

// What is kept is bounded both by frames and by time: a game that draws seldom, as when little moves, keeps no
// more than one that draws all the time.
void Atlas::beginFrame(bool windowRests) {
    drawingAtlas = this;
    now = {now.frame + 1, FrameTime::unscaledNow()};
    early.clear();
    // A shared page cannot give single pictures back. Once they have spilled onto another, starting afresh leaves
    // only what is still shown: now and then while the window rests, and soon, whatever it does, once there are more
    // pages than the most. Clears are spaced so that a screen that needs more than those is not drawn anew every
    // frame.
    if (pages.size() > mostSharedPages && isPast(lastCleared, sweepPeriod)) return clearPages();
    if (!isPast(lastSwept, sweepPeriod)) return;
    lastSwept = now;
    if (windowRests && pages.size() > pagesOfAScreen && isPast(lastCleared, leastTimeBetweenClears)) {
        clearPages();
        return makeFirstPage();
    }
    if (std::erase_if(entries, [this](const auto& entry) {
            return entry.second.own && isPast(entry.second.lastUsed, sweepPeriod);
        }) > 0)
        rearranged();
    giveBackUnusedPages();
}

// A page none of whose pictures has been drawn for a while, such as one that held a dialog's, goes with them. One
// page is always kept.
void Atlas::giveBackUnusedPages() {
    if (pages.size() < 2) return;
    std::unordered_map<const SDL_Texture*, Moment> lastUsedOn;
    for (const SharedPage& shared : pages) lastUsedOn[shared.page.get()] = shared.made;
    for (const auto& [key, entry] : entries) {
        if (entry.own || !entry.page) continue;
        Moment& last = lastUsedOn[entry.page];
        if (entry.lastUsed.frame > last.frame) last = entry.lastUsed;
    }
    std::unordered_set<const SDL_Texture*> unused;
    for (const SharedPage& shared : pages) {
        if (pages.size() - unused.size() > 1 && isPast(lastUsedOn[shared.page.get()], leastTimeBetweenClears))
            unused.insert(shared.page.get());
    }
    if (unused.empty()) return;
    std::erase_if(entries, [&](const auto& entry) { return !entry.second.own && unused.contains(entry.second.page); });
    rearranged();
    std::erase_if(uploads, [&](const Upload& upload) { return unused.contains(upload.page.get()); });
    std::erase_if(pages, [&](const SharedPage& shared) { return unused.contains(shared.page.get()); });
}

uint64_t Atlas::nextLayout() {
    static uint64_t last = 0;
    return ++last;
}

bool Atlas::isPast(const Moment& since, int frames) const {
    return now.frame - since.frame >= frames || now.seconds - since.seconds >= frames / framesASecond;
}

void Atlas::clear() {
    ahead.reset();
    early.clear();
    clearPages();
}

void Atlas::clearPages() {
    entries.clear();
    rearranged();
    uploads.clear();
    banded.clear();
    hurried.clear();
    // Every page goes, the first too, and what is still shown is packed anew onto as few as it needs.
    pages.clear();
    lastCleared = now;
}

void Atlas::makeFirstPage() {
    if (pages.empty()) pages.push_back({makePage(pageWidth, 2 * pageHeight), Skyline(pageWidth, 2 * pageHeight), now});
}

bool Atlas::makeNextPageAhead() {
    // The pages are as many as are kept already, so the next would only hasten a clear.
    if (ahead || pages.empty() || pages.size() >= mostSharedPages) return false;
    if (freePixels() * lowRoomShare > pagePixels()) return false;
    ahead = SharedPage{makePage(pageWidth, pageHeight), Skyline(pageWidth, pageHeight), now};
    return true;
}

const Atlas::Region* Atlas::find(uint64_t key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    found->second.lastUsed = now;
    if (found->second.unsent && std::ranges::find(hurried, key) == hurried.end()) hurried.push_back(key);
    return &found->second;
}

void Atlas::drewFrom(const Region& region) {
    const Entry& entry = static_cast<const Entry&>(region);
    entry.lastUsed = now;
    if (entry.unsent && std::ranges::find(hurried, entry.key) == hurried.end()) hurried.push_back(entry.key);
}

bool Atlas::keep(uint64_t key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return false;
    found->second.lastUsed = now;
    return true;
}

std::chrono::microseconds Atlas::ownPageTakes(int width, int height) {
    // The pixels of a shared page on a display that is not dense, for which the time of a page is told.
    constexpr int64_t pagePixelsTold = int64_t{2048} * 1024;
    const int64_t pixels = int64_t{width} * height;
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(pageTakes).count();
    return std::chrono::microseconds((whole * pixels + pagePixelsTold - 1) / pagePixelsTold);
}

std::chrono::microseconds Atlas::sharingTakes(int width, int height) {
    const int64_t bytes = int64_t{4} * width * height;
    const auto band = std::chrono::duration_cast<std::chrono::microseconds>(bandTakes).count();
    return std::chrono::microseconds((band * bytes + bandBytes - 1) / bandBytes);
}

bool Atlas::takesAPageOfItsOwn(int width, int height) const {
    return width * height > mostSharedPixels || std::max(width, height) > longestSharedSide || height + 2 > pageHeight;
}

bool Atlas::hasRoomFor(int width, int height) const {
    if (width * height > mostSharedPixels || std::max(width, height) > longestSharedSide) return false;
    // With the rim that each picture on a shared page has.
    return std::ranges::any_of(pages,
                               [&](const SharedPage& shared) { return shared.free.fits(width + 2, height + 2); });
}

int64_t Atlas::freePixels() const {
    int64_t free = 0;
    for (const SharedPage& shared : pages) free += shared.free.freeArea();
    return free;
}

Bitmap Atlas::withRim(const Bitmap& bitmap) {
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

const Atlas::Region& Atlas::add(uint64_t key, Bitmap bitmap, Vec2 offset, std::optional<Coverage> coverage) {
    const auto [slot, isNew] = entries.try_emplace(key);
    // One replaced stands elsewhere.
    if (!isNew) rearranged();
    Entry& entry = slot->second =
        Entry{{.size = Vec2(bitmap.width, bitmap.height), .offset = offset}, nullptr, nullptr, now};
    if (bitmap.bytes.empty()) return entry;
    if (coverage) {
        entry.keptCoverage = std::make_shared<const Coverage>(std::move(*coverage));
        entry.coverage = entry.keptCoverage.get();
    }

    if (takesAPageOfItsOwn(bitmap.width, bitmap.height)) {
        entry.own = ownPageFor(bitmap.width, bitmap.height);
        uploads.push_back({entry.own, 0, 0, std::move(bitmap)});
        entry.page = entry.own.get();
        entry.uv = {Vec2(0), Vec2(1)};
        return entry;
    }

    Bitmap padded = withRim(bitmap);
    if (bitmap.bytes.size() >= PictureWorkers::largeBytes) PictureWorkers::shared().letGo(std::move(bitmap));
    return share(entry, std::move(padded));
}

const Atlas::Region& Atlas::addWithRim(uint64_t key, Bitmap rimmed, Vec2 offset, std::optional<Coverage> coverage) {
    const int width = rimmed.width - 2, height = rimmed.height - 2;
    if (takesAPageOfItsOwn(width, height)) {
        Bitmap inner(width, height);
        inner.paste(rimmed, -1, -1);
        return add(key, std::move(inner), offset, std::move(coverage));
    }
    const auto [slot, isNew] = entries.try_emplace(key);
    // One replaced stands elsewhere.
    if (!isNew) rearranged();
    Entry& entry = slot->second = Entry{{.size = Vec2(width, height), .offset = offset}, nullptr, nullptr, now};
    if (coverage) {
        entry.keptCoverage = std::make_shared<const Coverage>(std::move(*coverage));
        entry.coverage = entry.keptCoverage.get();
    }
    return share(entry, std::move(rimmed));
}

const Atlas::Region& Atlas::share(Entry& entry, Bitmap rimmed) {
    const auto [page, place, high] = placeFor(rimmed.width, rimmed.height);
    uploads.push_back({page, place.x, place.y, std::move(rimmed)});
    const Vec2 corner(place.x + 1, place.y + 1);
    entry.page = page.get();
    const Vec2 pageSize(pageWidth, high);
    entry.uv = {corner / pageSize, (corner + entry.size) / pageSize};
    return entry;
}

void Atlas::upload() {
    std::vector<Bitmap> sent;
    for (auto& [page, x, y, bitmap] : std::exchange(uploads, {})) {
        const SDL_Rect place{x, y, bitmap.width, bitmap.height};
        SDL_UpdateTexture(page.get(), &place, bitmap.bytes.data(), bitmap.width * 4);
        bytesSent += std::ssize(bitmap.bytes);
        sent.push_back(std::move(bitmap));
    }
    letGo(std::move(sent));
    for (const uint64_t key : std::exchange(hurried, {})) {
        if (const auto found = entries.find(key); found != entries.end() && found->second.unsent)
            sendRows(found->second, found->second.unsent->height);
    }
}

void Atlas::addInBands(uint64_t key, Bitmap bitmap, std::optional<Coverage> coverage) {
    if (bitmap.bytes.empty()) return;
    const auto [slot, isNew] = entries.try_emplace(key);
    if (!isNew) rearranged();
    Entry& entry = slot->second = Entry{{.size = Vec2(bitmap.width, bitmap.height)}, nullptr, nullptr, now};
    if (coverage) {
        entry.keptCoverage = std::make_shared<const Coverage>(std::move(*coverage));
        entry.coverage = entry.keptCoverage.get();
    }
    entry.own = makePage(bitmap.width, bitmap.height);
    entry.page = entry.own.get();
    entry.uv = {Vec2(0), Vec2(1)};
    entry.key = key;
    entry.unsent = std::make_unique<Bitmap>(std::move(bitmap));
    std::erase(banded, key);
    banded.push_back(key);
}

bool Atlas::isSent(uint64_t key) const {
    const auto found = entries.find(key);
    return found != entries.end() && !found->second.unsent;
}

bool Atlas::sendBand() {
    while (!banded.empty()) {
        const auto found = entries.find(banded.front());
        if (found == entries.end() || !found->second.unsent) {
            banded.erase(banded.begin());
            continue;
        }
        Entry& entry = found->second;
        sendRows(entry, static_cast<int>(std::max<int64_t>(1, bandBytes / (int64_t{4} * entry.unsent->width))));
        if (!entry.unsent) banded.erase(banded.begin());
        return true;
    }
    return false;
}

void Atlas::sendRows(Entry& entry, int rows) {
    const Bitmap& bitmap = *entry.unsent;
    rows = std::min(rows, bitmap.height - entry.rowsSent);
    const SDL_Rect place{0, entry.rowsSent, bitmap.width, rows};
    SDL_UpdateTexture(entry.own.get(), &place, bitmap.pixel(0, entry.rowsSent), bitmap.width * 4);
    bytesSent += int64_t{4} * bitmap.width * rows;
    entry.rowsSent += rows;
    if (entry.rowsSent == bitmap.height) PictureWorkers::shared().letGo(std::move(entry.unsent));
}

void Atlas::makeOwnPageEarly(int width, int height) {
    if (takesAPageOfItsOwn(width, height)) early.push_back({width, height, makePage(width, height)});
}

Atlas::Page Atlas::ownPageFor(int width, int height) {
    const auto made = std::ranges::find_if(
        early, [&](const EarlyPage& page) { return page.width == width && page.height == height; });
    if (made == early.end()) return makePage(width, height);
    Page page = std::move(made->page);
    early.erase(made);
    return page;
}

Atlas::Page Atlas::makePage(int width, int height) const {
    SDL_Texture* const texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) throw std::runtime_error(fmt::format("cannot make a texture: {}", SDL_GetError()));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, SDL_DestroyTexture};
}

Atlas::Placed Atlas::placeFor(int width, int height) {
    for (SharedPage& shared : pages) {
        if (const auto place = shared.free.put(width, height)) return {shared.page, *place, shared.free.pageHeight()};
    }
    SharedPage& made = pages.emplace_back(
        ahead ? std::move(*ahead) : SharedPage{makePage(pageWidth, pageHeight), Skyline(pageWidth, pageHeight), now});
    ahead.reset();
    // From now on, as far as giving it back goes.
    made.made = now;
    return {made.page, *made.free.put(width, height), made.free.pageHeight()};
}
