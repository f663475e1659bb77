#include "platform/render/Fonts.h"

#include <SDL_ttf.h>

#include "platform/scene/Resources.h"

namespace {

// Advances are taken at one large size, so that a text breaks the same way in every window.
constexpr int measuringSize = 512;

class Face {
public:
    // The file is held in memory: reading it glyph by glyph would take longer than drawing them.
    Face(const std::string& name, const char* extension, int style)
        : file(Resources::bytes("Fonts/" + name, extension).value_or("")) {
        if (!TTF_WasInit()) TTF_Init();
        for (TTF_Font** font : {&measuring, &drawing}) {
            *font = TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, measuringSize);
            if (!*font) throw std::runtime_error(fmt::format("cannot open the font {}: {}", name, TTF_GetError()));
            TTF_SetFontHinting(*font, TTF_HINTING_NONE);
        }
        TTF_SetFontStyle(drawing, style);
    }

    bool has(char32_t code) const { return TTF_GlyphIsProvided32(measuring, code) != 0; }

    float advance(char32_t code) const {
        int advance = 0;
        TTF_GlyphMetrics32(measuring, code, nullptr, nullptr, nullptr, nullptr, &advance);
        return static_cast<float>(advance) / measuringSize;
    }

    Fonts::Glyph render(char32_t code, int pixelSize, int outline) const {
        TTF_SetFontOutline(drawing, 0);
        TTF_SetFontSize(drawing, pixelSize);
        int inkLeft = 0;
        TTF_GlyphMetrics32(drawing, code, &inkLeft, nullptr, nullptr, nullptr, nullptr);
        const Vec2 pen(std::max(-inkLeft, 0) + outline, TTF_FontAscent(drawing) + outline);

        TTF_SetFontOutline(drawing, outline);
        SDL_Surface* const surface = TTF_RenderGlyph32_Blended(drawing, code, {255, 255, 255, 255});
        if (!surface) return {};
        Fonts::Glyph glyph = cropToInk(*surface, pen);
        SDL_FreeSurface(surface);
        return glyph;
    }

private:
    static Fonts::Glyph cropToInk(const SDL_Surface& surface, Vec2 pen) {
        const auto alphaAt = [&](int x, int y) {
            const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
            return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
        };
        int left = surface.w, top = surface.h, right = -1, bottom = -1;
        for (int y = 0; y < surface.h; ++y) {
            for (int x = 0; x < surface.w; ++x) {
                if (alphaAt(x, y) == 0) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = y;
            }
        }
        if (right < 0) return {};

        // A clear pixel all round keeps the edges soft wherever the glyph lands.
        Fonts::Glyph glyph{Bitmap(right - left + 3, bottom - top + 3),
                           {static_cast<float>(left - 1) - pen.x, pen.y - static_cast<float>(top - 1)}};
        std::ranges::fill(glyph.bitmap.bytes, 255);
        for (int y = 0; y < glyph.bitmap.height; ++y) {
            for (int x = 0; x < glyph.bitmap.width; ++x) {
                const bool onRim = x == 0 || y == 0 || x == glyph.bitmap.width - 1 || y == glyph.bitmap.height - 1;
                glyph.bitmap.pixel(x, y)[3] = onRim ? 0 : alphaAt(left + x - 1, top + y - 1);
            }
        }
        return glyph;
    }

    std::string file;
    TTF_Font* measuring;
    TTF_Font* drawing;
};

const Face& faceFor(char32_t code, FontWeight weight) {
    static const Face heavy("Heavy", ".otf", TTF_STYLE_NORMAL);
    static const Face bold("Bold", ".otf", TTF_STYLE_NORMAL);
    const Face& latin = weight == FontWeight::Heavy ? heavy : bold;
    // The main face has only some of the ideographs, and mixing the two within a word looks wrong.
    if (!Fonts::isIdeographic(code) && latin.has(code)) return latin;
    static const Face fallback("Fallback", ".ttc", TTF_STYLE_BOLD);
    return fallback.has(code) ? fallback : latin;
}

}  // namespace

float Fonts::advance(char32_t code, FontWeight weight) {
    constexpr float roomForBoldStrokes = 1.04f;
    static std::unordered_map<uint32_t, float> known;
    const auto [entry, isNew] = known.try_emplace(code << 1 | static_cast<uint32_t>(weight));
    if (isNew) entry->second = faceFor(code, weight).advance(code) * (isIdeographic(code) ? roomForBoldStrokes : 1);
    return entry->second;
}

bool Fonts::canDraw(char32_t code) {
    return faceFor(code, FontWeight::Heavy).has(code);
}

Fonts::Glyph Fonts::render(char32_t code, FontWeight weight, int pixelSize, int outline) {
    return faceFor(code, weight).render(code, pixelSize, outline);
}
