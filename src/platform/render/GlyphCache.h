#pragma once

#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Fonts.h"

class PictureWorkers;

// Glyphs once drawn, kept beside the atlas so that a page given up takes them back without drawing them again, and
// glyphs drawn ahead: the first time a size or an outline is asked for, the printable Latin characters and those shown
// so far are drawn in it on the picture threads, behind any urgent work, so that the dialogs opened later find theirs
// ready. A screen not yet shown may have its own texts drawn ahead the same way. Main thread only.
class GlyphCache {
public:
    struct Style {
        FontWeight weight;
        int pixelSize;
        int outline;
        bool operator==(const Style&) const = default;
    };
    using KeyOf = std::function<uint64_t(char32_t code, const Style& style)>;

    GlyphCache(PictureWorkers& workers, KeyOf keyOf);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyphs of a text drawn at that size and outline, in pixels, and the canvas units of one of those pixels.
    // Glyphs land between pixels, so they are drawn finer than the screen unless it is dense anyway.
    static Style styleOf(const TextStyle& style, float outline, float pixelsPerUnit);
    static float unitOf(const TextStyle& style, const Style& drawn);

    // The cache of the window that draws; null before it has drawn.
    static GlyphCache* drawing();
    // The scale of the frame being drawn, for the texts drawn ahead.
    void drawsAt(float pixelsPerUnit);
    // Draws ahead, on the picture threads and behind any urgent work, the glyphs of a text that is about to be shown,
    // with the outline (in canvas units) that it is drawn with too. Characters beyond the Latin ones join those drawn
    // ahead in each new style, up to `mostShownAhead`. Without codes, for a text whose words are bound later, a new
    // style has its Latin characters drawn.
    void drawAhead(std::u32string_view codes, const TextStyle& style, float outline);
    // A style that texts are drawn in, and their outline in canvas units.
    struct TextAhead {
        TextStyle style;
        float outline = 0;
    };
    // Draws ahead the printable Latin characters of styles still being found, such as those that the pieces of the
    // screens' kit give their texts, read on a picture thread as the game starts: once they are found, while the
    // window waits for its graphics driver or between frames, so that the screens find most of their glyphs drawn.
    // Not while the game loads: that guess would take the processors from the main thread and from what the picture
    // threads read for the first frame, which would then come later, and the first frame draws its own glyphs.
    void drawAheadOnceFound(std::shared_future<std::vector<TextAhead>> styles);
    // Where the styles are found by now, or else at once if `waiting`, draws them ahead.
    void drawFoundAhead(bool waiting);

    // A glyph as it is kept: white, so only its coverage, packed, from which the glyph is made anew. Most of a glyph is
    // clear or solid.
    struct Packed {
        int width = 0, height = 0;
        // Row after row, in runs.
        std::vector<uint8_t> coverage;
        Vec2 offset{0};
    };
    // Any thread: the picture threads pack what they draw, so that keeping a glyph costs the main thread only its
    // filing, however many arrive in a frame, as they do when a new size is drawn ahead.
    static Packed pack(const Fonts::Glyph& glyph);
    // A glyph drawn, and packed to be kept. Any thread.
    struct Drawn {
        Fonts::Glyph glyph;
        Packed packed;
    };
    static Drawn draw(const Fonts::Order& order);

    std::optional<Fonts::Glyph> find(uint64_t key) const;
    // The same with the rim that it has on a shared page of the atlas, its outermost pixels repeated once all round; a
    // blank as `find` gives it.
    std::optional<Fonts::Glyph> findWithRim(uint64_t key) const;
    void keep(uint64_t key, const Fonts::Glyph& glyph) { keep(key, pack(glyph)); }
    void keep(uint64_t key, Packed glyph);
    // A glyph that the atlas did not have: a style not seen before is drawn ahead, once the frame that asked for it is
    // shown (`drawAskedAhead`), so that the glyphs that frame waits for have every picture thread, and the rasteriser
    // drawing it does not share the processor with them.
    void asked(char32_t code, const Style& style);
    // Between frames, or else as the next one begins: starts drawing ahead the styles asked for since.
    void drawAskedAhead();
    // Keeps what the threads have drawn ahead by now, without waiting for the rest.
    void collect();
    // The jobs of glyphs drawn ahead that the threads have not finished, or that have not been collected.
    size_t jobsAhead() const { return ahead.size(); }
    // Whether the glyph is being drawn ahead, not yet collected.
    bool isComing(uint64_t key) const { return comingAhead.contains(key); }

    // Bytes of glyphs kept at most, as they are packed; the oldest go first. Enough for the glyphs that every dialog's
    // texts have drawn ahead, in either language, so that none is pushed out before its dialog opens.
    static constexpr size_t mostBytes = 7 << 20;
    size_t bytesKept() const { return bytes; }
    // Characters beyond the Latin ones that are drawn ahead in each new style.
    static constexpr size_t mostShownAhead = 400;

private:
    using DrawnAhead = std::vector<std::pair<uint64_t, Packed>>;
    struct StyleHash {
        size_t operator()(const Style& style) const;
    };

    // The printable Latin characters in that style, and those given beside.
    void drawAhead(const Style& style, std::u32string_view beyondLatin);
    void start(const std::vector<std::pair<uint64_t, Fonts::Order>>& orders);

    PictureWorkers& workers;
    KeyOf keyOf;
    std::unordered_map<uint64_t, Packed> glyphs;
    std::deque<uint64_t> order;
    size_t bytes = 0;
    std::unordered_set<Style, StyleHash> styles;
    // Drawn ahead with the Latin characters alone, for texts still to be bound: the characters shown so far follow
    // once one is asked for.
    std::unordered_set<Style, StyleHash> latinOnly;
    // Seen, and not drawn ahead yet.
    std::vector<Style> stylesAsked;
    std::unordered_set<char32_t> shownSet;
    std::u32string shown;
    std::vector<std::future<DrawnAhead>> ahead;
    std::vector<std::shared_future<std::vector<TextAhead>>> stylesFound;
    // Glyphs being drawn ahead, so that a text shown twice is not drawn ahead twice.
    std::unordered_set<uint64_t> comingAhead;
    float scale = 0;
};
