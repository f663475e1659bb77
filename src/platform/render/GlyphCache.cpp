#include "platform/render/GlyphCache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/render/PictureWorkers.h"

namespace {

constexpr char32_t firstPrintable = U' ', lastPrintable = U'~';
// So many glyphs to a job, so that urgent work waits for no long one.
constexpr size_t glyphsAJob = 16;

GlyphCache* drawingCache = nullptr;

bool isLatin(char32_t code) {
    return code >= firstPrintable && code <= lastPrintable;
}

// Coverage is packed as runs, each begun by a byte whose top two bits tell its kind and whose others one less than its
// length: clear pixels, solid ones, or as many values as follow.
enum class Run : uint8_t { Clear, Solid, Values };
constexpr int longestRun = 64;

void addRun(std::vector<uint8_t>& packed, Run kind, int length) {
    packed.push_back(static_cast<uint8_t>(static_cast<int>(kind) << 6 | (length - 1)));
}

// The alpha of a white glyph's pixels, packed.
std::vector<uint8_t> packed(const Bitmap& bitmap) {
    std::vector<uint8_t> runs;
    const size_t pixels = bitmap.bytes.size() / 4;
    const auto alpha = [&](size_t pixel) { return bitmap.bytes[pixel * 4 + 3]; };
    const auto isEven = [](uint8_t value) { return value == 0 || value == 255; };
    for (size_t pixel = 0; pixel < pixels;) {
        const uint8_t first = alpha(pixel);
        size_t end = pixel + 1;
        if (isEven(first)) {
            // Even two equal pixels make a run: it costs a byte, as they would.
            while (end < pixels && end - pixel < longestRun && alpha(end) == first) ++end;
            addRun(runs, first == 0 ? Run::Clear : Run::Solid, static_cast<int>(end - pixel));
        } else {
            while (end < pixels && end - pixel < longestRun && !isEven(alpha(end))) ++end;
            addRun(runs, Run::Values, static_cast<int>(end - pixel));
            for (size_t value = pixel; value < end; ++value) runs.push_back(alpha(value));
        }
        pixel = end;
    }
    runs.shrink_to_fit();
    return runs;
}

// A white pixel of that coverage, as its bytes lie in a bitmap.
uint32_t whiteWith(uint8_t alpha) {
    return std::bit_cast<uint32_t>(std::array<uint8_t, 4>{255, 255, 255, alpha});
}

// Writes every pixel of the runs, whole, `width` to a row, and passes over `skip` pixels after each row. A run is
// written a stretch at a time, each of one kind, rather than a byte at a time.
void unpackRows(const std::vector<uint8_t>& runs, int width, int skip, uint8_t* out) {
    const uint32_t clear = whiteWith(0), solid = whiteWith(255);
    int column = 0;
    for (size_t at = 0; at < runs.size();) {
        const auto kind = static_cast<Run>(runs[at] >> 6);
        int length = (runs[at++] & (longestRun - 1)) + 1;
        while (length > 0) {
            const int stretch = std::min(length, width - column);
            if (kind == Run::Values) {
                for (int i = 0; i < stretch; ++i, out += 4) {
                    const uint32_t pixel = whiteWith(runs[at++]);
                    std::memcpy(out, &pixel, 4);
                }
            } else {
                const uint32_t pixel = kind == Run::Solid ? solid : clear;
                for (int i = 0; i < stretch; ++i, out += 4) std::memcpy(out, &pixel, 4);
            }
            length -= stretch;
            column += stretch;
            if (column == width) column = 0, out += size_t{4} * skip;
        }
    }
}

void unpack(const std::vector<uint8_t>& runs, Bitmap& bitmap) {
    unpackRows(runs, bitmap.width, 0, bitmap.bytes.data());
}

// The same into the middle of a bitmap two pixels wider and higher, whose outermost pixels then repeat those inside.
void unpackWithRim(const std::vector<uint8_t>& runs, int width, Bitmap& bitmap) {
    // Past the rim at the row's end and the one at the next row's start.
    unpackRows(runs, width, 2, bitmap.pixel(1, 1));
    const int height = bitmap.height - 2;
    for (int y = 1; y <= height; ++y) {
        std::memcpy(bitmap.pixel(0, y), bitmap.pixel(1, y), 4);
        std::memcpy(bitmap.pixel(width + 1, y), bitmap.pixel(width, y), 4);
    }
    std::memcpy(bitmap.pixel(0, 0), bitmap.pixel(0, 1), size_t{4} * bitmap.width);
    std::memcpy(bitmap.pixel(0, height + 1), bitmap.pixel(0, height), size_t{4} * bitmap.width);
}

}  // namespace

GlyphCache::GlyphCache(PictureWorkers& workers, KeyOf keyOf) : workers(workers), keyOf(std::move(keyOf)) {
    drawingCache = this;
}

GlyphCache::~GlyphCache() {
    if (drawingCache == this) drawingCache = nullptr;
}

GlyphCache* GlyphCache::drawing() {
    return drawingCache && drawingCache->scale > 0 ? drawingCache : nullptr;
}

GlyphCache::Style GlyphCache::styleOf(const TextStyle& style, float outline, float pixelsPerUnit) {
    const float fineness = std::max(pixelsPerUnit, std::min(pixelsPerUnit * 1.5f, 1.6f));
    const int pixelSize = std::max(static_cast<int>(std::lround(style.fontSize * fineness / 2)) * 2, 2);
    const float unit = style.fontSize / static_cast<float>(pixelSize);
    return {style.weight, pixelSize, static_cast<int>(std::lround(outline / unit))};
}

float GlyphCache::unitOf(const TextStyle& style, const Style& drawn) {
    return style.fontSize / static_cast<float>(drawn.pixelSize);
}

void GlyphCache::drawsAt(float pixelsPerUnit) {
    scale = pixelsPerUnit;
    drawingCache = this;
}

size_t GlyphCache::StyleHash::operator()(const Style& style) const {
    return std::hash<int64_t>()(int64_t{style.pixelSize} << 32 | int64_t{style.outline} << 1 |
                                static_cast<int64_t>(style.weight));
}

GlyphCache::Packed GlyphCache::pack(const Fonts::Glyph& glyph) {
    return {glyph.bitmap.width, glyph.bitmap.height, packed(glyph.bitmap), glyph.offset};
}

GlyphCache::Drawn GlyphCache::draw(const Fonts::Order& order) {
    Fonts::Glyph glyph = Fonts::render(order);
    Packed kept = pack(glyph);
    return {std::move(glyph), std::move(kept)};
}

std::optional<Fonts::Glyph> GlyphCache::find(uint64_t key) const {
    const auto found = glyphs.find(key);
    if (found == glyphs.end()) return std::nullopt;
    const Packed& kept = found->second;
    Fonts::Glyph glyph{.offset = kept.offset};
    glyph.bitmap.width = kept.width;
    glyph.bitmap.height = kept.height;
    // A blank has no pixels.
    if (kept.coverage.empty()) return glyph;
    // Every pixel is written.
    glyph.bitmap.bytes.resize(size_t{4} * kept.width * kept.height);
    unpack(kept.coverage, glyph.bitmap);
    return glyph;
}

std::optional<Fonts::Glyph> GlyphCache::findWithRim(uint64_t key) const {
    const auto found = glyphs.find(key);
    if (found == glyphs.end()) return std::nullopt;
    const Packed& kept = found->second;
    if (kept.coverage.empty()) return find(key);
    Fonts::Glyph glyph{.offset = kept.offset};
    glyph.bitmap.width = kept.width + 2;
    glyph.bitmap.height = kept.height + 2;
    glyph.bitmap.bytes.resize(size_t{4} * glyph.bitmap.width * glyph.bitmap.height);
    unpackWithRim(kept.coverage, kept.width, glyph.bitmap);
    return glyph;
}

void GlyphCache::keep(uint64_t key, Packed glyph) {
    const auto [place, isNew] = glyphs.try_emplace(key, std::move(glyph));
    if (!isNew) return;
    order.push_back(key);
    bytes += place->second.coverage.size();
    while (bytes > mostBytes && !order.empty()) {
        const auto oldest = glyphs.find(order.front());
        bytes -= oldest->second.coverage.size();
        glyphs.erase(oldest);
        order.pop_front();
    }
}

void GlyphCache::asked(char32_t code, const Style& style) {
    if (!isLatin(code) && shown.size() < mostShownAhead && shownSet.insert(code).second) shown.push_back(code);
    if (styles.insert(style).second || latinOnly.erase(style) > 0) stylesAsked.push_back(style);
}

void GlyphCache::drawAskedAhead() {
    for (const Style& style : std::exchange(stylesAsked, {})) drawAhead(style, shown);
}

void GlyphCache::drawAhead(std::u32string_view codes, const TextStyle& style, float outline) {
    if (scale <= 0) return;
    for (const char32_t code : codes) {
        if (code > U' ' && !isLatin(code) && shown.size() < mostShownAhead && shownSet.insert(code).second)
            shown.push_back(code);
    }
    // The outline is drawn beneath the glyphs themselves.
    for (const float edge : {outline, 0.f}) {
        const Style drawn = styleOf(style, edge, scale);
        // A text whose words are still to be bound, such as a row's name from the tables, has only the printable Latin
        // characters drawn in a new style: those shown so far belong to other texts, and follow once it is shown.
        if (styles.insert(drawn).second) {
            if (codes.empty()) latinOnly.insert(drawn);
            drawAhead(drawn, codes.empty() ? std::u32string_view() : std::u32string_view(shown));
        }
        // Its own characters, also those beyond the ones drawn ahead in every style.
        std::vector<std::pair<uint64_t, Fonts::Order>> orders;
        for (const char32_t code : codes) {
            const uint64_t key = keyOf(code, drawn);
            if (code <= U' ' || glyphs.contains(key) || comingAhead.contains(key) || !Fonts::canDraw(code)) continue;
            comingAhead.insert(key);
            orders.emplace_back(key, Fonts::order(code, drawn.weight, drawn.pixelSize, drawn.outline));
        }
        start(orders);
        if (outline <= 0) break;
    }
}

void GlyphCache::drawAhead(const Style& style, std::u32string_view beyondLatin) {
    std::u32string codes;
    for (char32_t code = firstPrintable; code <= lastPrintable; ++code) codes.push_back(code);
    codes += beyondLatin;
    std::vector<std::pair<uint64_t, Fonts::Order>> orders;
    for (const char32_t code : codes) {
        const uint64_t key = keyOf(code, style);
        if (glyphs.contains(key) || comingAhead.contains(key) || !Fonts::canDraw(code)) continue;
        orders.emplace_back(key, Fonts::order(code, style.weight, style.pixelSize, style.outline));
    }
    start(orders);
}

void GlyphCache::start(const std::vector<std::pair<uint64_t, Fonts::Order>>& orders) {
    for (const auto& [key, order] : orders) comingAhead.insert(key);
    for (size_t from = 0; from < orders.size(); from += glyphsAJob) {
        std::vector<std::pair<uint64_t, Fonts::Order>> part(
            orders.begin() + static_cast<std::ptrdiff_t>(from),
            orders.begin() + static_cast<std::ptrdiff_t>(std::min(orders.size(), from + glyphsAJob)));
        ahead.push_back(workers.start(std::packaged_task<DrawnAhead()>([part = std::move(part)] {
                                          DrawnAhead drawn;
                                          for (const auto& [key, order] : part)
                                              drawn.emplace_back(key, pack(Fonts::render(order)));
                                          return drawn;
                                      }),
                                      false));
    }
}

void GlyphCache::drawAheadOnceFound(std::shared_future<std::vector<TextAhead>> styles) {
    if (styles.valid()) stylesFound.push_back(std::move(styles));
}

void GlyphCache::drawFoundAhead(bool waiting) {
    if (scale <= 0) return;
    std::erase_if(stylesFound, [&](const std::shared_future<std::vector<TextAhead>>& found) {
        if (!waiting && found.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        for (const auto& [style, outline] : found.get()) drawAhead({}, style, outline);
        return true;
    });
}

void GlyphCache::collect() {
    std::erase_if(ahead, [this](std::future<DrawnAhead>& job) {
        if (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        for (auto& [key, glyph] : job.get()) {
            keep(key, std::move(glyph));
            comingAhead.erase(key);
        }
        return true;
    });
}
