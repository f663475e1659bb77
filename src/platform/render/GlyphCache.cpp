#include "platform/render/GlyphCache.h"

#include "platform/render/PictureWorkers.h"

namespace {

constexpr char32_t firstPrintable = U' ', lastPrintable = U'~';
// So many glyphs to a job, so that urgent work waits for no long one.
constexpr size_t glyphsAJob = 16;

}  // namespace

size_t GlyphCache::StyleHash::operator()(const Style& style) const {
    return std::hash<int64_t>()(int64_t{style.pixelSize} << 32 | int64_t{style.outline} << 1 |
                                static_cast<int64_t>(style.weight));
}

std::optional<Fonts::Glyph> GlyphCache::find(uint64_t key) const {
    const auto found = glyphs.find(key);
    if (found == glyphs.end()) return std::nullopt;
    const Kept& kept = found->second;
    Fonts::Glyph glyph{.offset = kept.offset};
    glyph.bitmap.width = kept.width;
    glyph.bitmap.height = kept.height;
    glyph.bitmap.bytes.resize(kept.coverage.size() * 4, 255);
    for (size_t pixel = 0; pixel < kept.coverage.size(); ++pixel)
        glyph.bitmap.bytes[pixel * 4 + 3] = kept.coverage[pixel];
    return glyph;
}

void GlyphCache::keep(uint64_t key, const Fonts::Glyph& glyph) {
    const auto [place, isNew] = glyphs.try_emplace(key);
    if (!isNew) return;
    Kept& kept = place->second;
    kept = {glyph.bitmap.width, glyph.bitmap.height, {}, glyph.offset};
    kept.coverage.resize(glyph.bitmap.bytes.size() / 4);
    for (size_t pixel = 0; pixel < kept.coverage.size(); ++pixel)
        kept.coverage[pixel] = glyph.bitmap.bytes[pixel * 4 + 3];
    order.push_back(key);
    bytes += kept.coverage.size();
    while (bytes > mostBytes && !order.empty()) {
        const auto oldest = glyphs.find(order.front());
        bytes -= oldest->second.coverage.size();
        glyphs.erase(oldest);
        order.pop_front();
    }
}

void GlyphCache::asked(char32_t code, const Style& style) {
    const bool isLatin = code >= firstPrintable && code <= lastPrintable;
    if (!isLatin && shown.size() < mostShownAhead && shownSet.insert(code).second) shown.push_back(code);
    if (styles.insert(style).second) drawAhead(style);
}

void GlyphCache::drawAhead(const Style& style) {
    std::u32string codes;
    for (char32_t code = firstPrintable; code <= lastPrintable; ++code) codes.push_back(code);
    codes += shown;
    std::vector<std::pair<uint64_t, Fonts::Order>> orders;
    for (const char32_t code : codes) {
        const uint64_t key = keyOf(code, style);
        if (glyphs.contains(key) || !Fonts::canDraw(code)) continue;
        orders.emplace_back(key, Fonts::order(code, style.weight, style.pixelSize, style.outline));
    }
    for (size_t from = 0; from < orders.size(); from += glyphsAJob) {
        std::vector<std::pair<uint64_t, Fonts::Order>> part(
            orders.begin() + static_cast<std::ptrdiff_t>(from),
            orders.begin() + static_cast<std::ptrdiff_t>(std::min(orders.size(), from + glyphsAJob)));
        ahead.push_back(workers.start(std::packaged_task<Drawn()>([part = std::move(part)] {
                                          Drawn drawn;
                                          for (const auto& [key, order] : part)
                                              drawn.emplace_back(key, Fonts::render(order));
                                          return drawn;
                                      }),
                                      false));
    }
}

void GlyphCache::collect() {
    std::erase_if(ahead, [this](std::future<Drawn>& job) {
        if (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        for (const auto& [key, glyph] : job.get()) keep(key, glyph);
        return true;
    });
}
