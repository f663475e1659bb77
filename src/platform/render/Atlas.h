#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

// Where rectangles go on a page: each goes as near the top as it can, onto the edge that those already there leave
// below them, so that pictures of all heights fill a page with little room left between them.
class Skyline {
public:
    struct Place {
        int x = 0, y = 0;
    };

    Skyline(int width, int height) : width(width), height(height), steps{{0, width, 0}} {}

    // Nothing when it does not fit.
    std::optional<Place> put(int wide, int high);
    bool fits(int wide, int high) const { return placeFor(wide, high).has_value(); }
    // What is left above the edge, in pixels.
    int64_t freeArea() const;
    int pageHeight() const { return height; }

private:
    // A run of columns whose free part begins at that row.
    struct Step {
        int x, width, y;
    };
    // The place, and the step that it begins on.
    std::optional<std::pair<Place, size_t>> placeFor(int wide, int high) const;

    int width, height;
    std::vector<Step> steps;
};

// Keeps pictures on the graphics card: the small ones together on shared pages, so that they draw in one batch.
class Atlas {
public:
    // Which cells of a picture, in a grid `across` by `down` from its top left, hold anything visible. A clear cell,
    // and the pixels round it that smoothing may reach, is wholly transparent, so it need not be drawn. None where the
    // grid is 0 by 0. Beside them, the largest upright rectangle of the picture that is wholly opaque, with a pixel to
    // spare all round for smoothing, in fractions from its top left: drawn unfaded, it hides what lies under it.
    struct Coverage {
        int across = 0, down = 0;
        std::vector<uint8_t> visible;
        std::optional<Rect> solid;
    };
    struct Region {
        // Null for an empty picture.
        SDL_Texture* page = nullptr;
        Rect uv;
        // In pixels; the offset is whatever its maker wants remembered.
        Vec2 size{0};
        Vec2 offset{0};
        // Only for a large picture with clear parts, or one with an opaque part; it lives as long as the region.
        const Coverage* coverage = nullptr;
    };

    // On a dense display every picture is finer, so its pages are twice as wide and twice as high.
    Atlas(SDL_Renderer* renderer, bool dense)
        : renderer(renderer), dense(dense), pageWidth(dense ? 4096 : 2048), pageHeight(dense ? 2048 : 1024) {}

    // The atlas of the window that draws; null before it has drawn.
    static Atlas* drawing();
    ~Atlas();
    Atlas(Atlas&&) = default;
    Atlas& operator=(Atlas&&) = default;

    // Frees what has gone unused. Regions found before this call must not be drawn after it. Pages beyond what a screen
    // fills are packed anew only while the window rests (`windowRests`): every picture still shown is sent again and
    // drawn anew, work that no frame answering the player should wait for.
    void beginFrame(bool windowRests = true);
    // Gives every page back, the one made ahead too, as when the graphics card has lost them.
    void clear();
    // Making a page takes a while on some drivers, so the first may be made ahead, while the game loads, and again
    // when the pages are packed anew at rest. That one is twice as high as those made between frames: what a screen
    // shows and the dialogs held ready over it fit on it, so that a new dish on the board, say, does not come onto a
    // page of its own among the rest and cost a draw call each time it is drawn among them.
    void makeFirstPage();
    // With a moment to spare: when the pages made so far have little room left, the next one is made now, so that the
    // frame whose pictures no longer fit on them does not make it, however long it waits for them: the next dialog
    // opened may come a minute later as well as at once. Returns whether it made one.
    bool makeNextPageAhead();
    bool hasPageAhead() const { return ahead.has_value(); }
    // About that long on a slow driver, so that none is begun with less time left.
    static constexpr auto pageTakes = std::chrono::milliseconds(10);
    // A page of a picture's own takes as much of that as its share of a shared page's pixels: the driver clears its
    // memory, so that a room's piece of a third of a page can be made between two frames that leave less than the
    // time of a whole page.
    static std::chrono::microseconds ownPageTakes(int width, int height);
    // Putting a picture onto a shared page and sending it takes about as long as its bands would.
    static std::chrono::microseconds sharingTakes(int width, int height);
    bool isDense() const { return dense; }

    // A picture that still has bands to send is sent whole before the frame that finds it is drawn.
    const Region* find(uint64_t key);
    const Region& add(uint64_t key, Bitmap bitmap, Vec2 offset = Vec2(0), std::optional<Coverage> coverage = {});
    // Makes the page of its own that a picture of that size takes, while the picture threads still prepare it, so that
    // the frame that waits for it does not make the page after. The picture added next at that size takes it; one
    // that none takes goes at the next frame.
    void makeOwnPageEarly(int width, int height);
    // The same for a picture that has the rim that a shared page gives it already, its outermost pixels repeated once
    // all round, so that it need not be copied again to get one.
    const Region& addWithRim(uint64_t key, Bitmap rimmed, Vec2 offset = Vec2(0), std::optional<Coverage> coverage = {});
    // Repeats the outermost pixels once all round, as a shared page wants them, so that smoothing never reaches a
    // neighbour on the page. Any thread may do it, as the picture threads do for what they prepare.
    static Bitmap withRim(const Bitmap& bitmap);
    // Changes whenever a region found before may have gone or moved. While it stays the same, every region found or
    // added since it was read is still there, where it was, at the same address. No two atlases share one.
    uint64_t layout() const { return arrangement; }
    // Notes that a region found or added while the layout was what it is is drawn from again: it is kept, and sent
    // whole if it has bands left to send, as finding it again would, without looking it up.
    void drewFrom(const Region& region);
    // Sends the added pictures to the card. That waits for the card to finish the last frame, so it is left until
    // the next one is about to be drawn.
    void upload();

    // Puts a large picture that a screen about to be shown draws onto a page of its own, which is made now and filled
    // a band at a time by `sendBand`, between frames, so that no one frame sends it whole.
    void addInBands(uint64_t key, Bitmap bitmap, std::optional<Coverage> coverage);
    // Sends the next band of a picture added in bands, if one is left. Returns whether it sent one.
    bool sendBand();
    // Whether the picture is here, keeping it as one drawn now would be, but without hastening its bands.
    bool keep(uint64_t key);
    // Whether the picture is here, without keeping it.
    bool holds(uint64_t key) const { return entries.contains(key); }
    // Whether the picture is here with none of its bands left to send.
    bool isSent(uint64_t key) const;
    // The bytes sent to the card since the last call.
    int64_t takeBytesSent() { return std::exchange(bytesSent, 0); }
    // About that many bytes of a picture added in bands go to the card at once, which takes about that long.
    static constexpr int64_t bandBytes = 512 * 1024;
    static constexpr auto bandTakes = std::chrono::milliseconds(2);

    int sharedPages() const { return static_cast<int>(pages.size()); }
    // Whether a picture of that size is too large to share a page, and goes onto one of its own.
    bool takesAPageOfItsOwn(int width, int height) const;
    // Whether a picture of that size would share a page that is there already, with room left for it.
    bool hasRoomFor(int width, int height) const;
    // The pixels that the shared pages made so far have left, and those of one page.
    int64_t freePixels() const;
    int64_t pagePixels() const { return int64_t{pageWidth} * pageHeight; }

private:
    using Page = std::shared_ptr<SDL_Texture>;
    // A frame, and the time it began.
    struct Moment {
        int frame = 0;
        double seconds = 0;
    };
    // A region found is the entry's own, so that drawing from it again needs no look-up.
    struct Entry : Region {
        // Only for a picture too large to share a page.
        Page own;
        std::shared_ptr<const Coverage> keptCoverage;
        // Set by drawing from it, which changes nothing else.
        mutable Moment lastUsed;
        // Of a picture added in bands, the rows not yet sent, from `rowsSent` on; none once all are.
        std::unique_ptr<Bitmap> unsent;
        int rowsSent = 0;
        // What it is found by, for the rows to be sent whole when it is kept without a look-up.
        uint64_t key = 0;
    };
    struct SharedPage {
        Page page;
        Skyline free;
        Moment made;
    };
    struct EarlyPage {
        int width, height;
        Page page;
    };
    struct Upload {
        Page page;
        int x, y;
        Bitmap bitmap;
    };

    bool isPast(const Moment& since, int frames) const;
    static uint64_t nextLayout();
    // Regions found before may have gone or moved.
    void rearranged() { arrangement = nextLayout(); }
    // Every shared page goes, as when they are too many; the one made ahead stays, clean.
    void clearPages();
    void giveBackUnusedPages();
    // Sends the rows of a picture added in bands from the next unsent one on, at most that many.
    void sendRows(Entry& entry, int rows);
    Page makePage(int width, int height) const;
    // The page made early for a picture of that size, or else a new one.
    Page ownPageFor(int width, int height);
    // Puts a picture with its rim on a shared page.
    const Region& share(Entry& entry, Bitmap rimmed);
    // The page and the place on it for a picture of that size, on a new page if none has room.
    struct Placed {
        Page page;
        Skyline::Place place;
        int pageHeight;
    };
    Placed placeFor(int width, int height);

    SDL_Renderer* renderer;
    bool dense;
    int pageWidth;
    int pageHeight;
    std::unordered_map<uint64_t, Entry> entries;
    std::vector<SharedPage> pages;
    std::optional<SharedPage> ahead;
    std::vector<EarlyPage> early;
    std::vector<Upload> uploads;
    // The pictures added in bands that have bands left, the first added first; those found since, to be sent whole.
    std::vector<uint64_t> banded;
    std::vector<uint64_t> hurried;
    int64_t bytesSent = 0;
    uint64_t arrangement = nextLayout();
    Moment now;
    Moment lastSwept;
    Moment lastCleared;
};
