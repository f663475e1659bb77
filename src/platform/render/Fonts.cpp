#include "platform/render/Fonts.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include <algorithm>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <unistd.h>
#include <array>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>

#include "platform/render/PictureWorkers.h"
#include "platform/scene/Resources.h"
#include "platform/storage/Files.h"

namespace {

// Advances are taken at one large size, so that a text breaks the same way in every window.
constexpr int measuringSize = 512;

// Opening and closing fonts changes what the font library shares between them.
std::mutex& openingLock() {
    static std::mutex lock;
    return lock;
}

TTF_Font* openFont(std::string_view file, int style) {
    const std::scoped_lock held(openingLock());
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* const font =
        TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, measuringSize);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    TTF_SetFontStyle(font, style);
    return font;
}

// `pen` is where the pen on the baseline lies on the picture, whose coverage `alphaAt` reads.
Fonts::Glyph cropToInk(int width, int height, const auto& alphaAt, Vec2 pen) {
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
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

}  // namespace

// The file is mapped into memory: reading it glyph by glyph would take longer than drawing them, and of a font with
// thousands of ideographs only the few that are shown take room. A Latin face measures the advances of the printable
// letters as it opens, which is mostly done ahead on a picture thread, so that the first texts that a screen lays out
// do not each wait for the font library.
struct Fonts::Face {
    Face(const std::string& name, const char* extension, int style, bool isLatin)
        : mapped(Resources::folder() / ("Fonts/" + name + extension)),
          file(mapped.bytes()),
          style(style),
          measuring(openFont(file, TTF_STYLE_NORMAL)) {
        if (!measuring) throw std::runtime_error(fmt::format("cannot open the font {}: {}", name, TTF_GetError()));
        for (char32_t code = firstPrintable; isLatin && code <= lastPrintable; ++code)
            printable[code - firstPrintable] = measure(code);
        hasPrintable = isLatin;
    }

    bool has(char32_t code) const { return TTF_GlyphIsProvided32(measuring, code) != 0; }

    float advance(char32_t code) const {
        const bool isPrintable = code >= firstPrintable && code <= lastPrintable;
        return hasPrintable && isPrintable ? printable[code - firstPrintable] : measure(code);
    }

    static constexpr char32_t firstPrintable = U' ', lastPrintable = U'~';

    const Files::Mapped mapped;
    const std::string_view file;
    const int style;
    TTF_Font* const measuring;
    std::array<float, lastPrintable - firstPrintable + 1> printable{};
    bool hasPrintable = false;

private:
    float measure(char32_t code) const {
        int advance = 0;
        TTF_GlyphMetrics32(measuring, code, nullptr, nullptr, nullptr, nullptr, &advance);
        return static_cast<float>(advance) / measuringSize;
    }
};

namespace {

// The faces opened for drawing. A face of plain style is drawn by the font engine itself, which gives the same pixels
// as SDL_ttf in half the time; SDL_ttf keeps the faces that it emboldens.
class DrawingFonts {
public:
    DrawingFonts() = default;
    DrawingFonts(const DrawingFonts&) = delete;
    DrawingFonts& operator=(const DrawingFonts&) = delete;
    ~DrawingFonts() {
        const std::scoped_lock held(openingLock());
        for (const Opened& font : fonts) {
            if (font.plain) FT_Done_Face(font.plain);
            if (font.styled) TTF_CloseFont(font.styled);
        }
        if (stroker) FT_Stroker_Done(stroker);
        if (engine) FT_Done_FreeType(engine);
    }

    Fonts::Glyph render(const Fonts::Order& order) {
        const Opened& font = of(*order.face);
        if (font.plain) return renderPlain(font.plain, order);
        return font.styled ? renderStyled(font.styled, order) : Fonts::Glyph{};
    }

private:
    struct Opened {
        const Fonts::Face* face;
        FT_Face plain = nullptr;
        TTF_Font* styled = nullptr;
    };

    const Opened& of(const Fonts::Face& face) {
        const auto found = std::ranges::find(fonts, &face, &Opened::face);
        if (found != fonts.end()) return *found;
        Opened& font = fonts.emplace_back(Opened{&face});
        if (face.style != TTF_STYLE_NORMAL) {
            font.styled = openFont(face.file, face.style);
        } else if ((engine || FT_Init_FreeType(&engine) == 0) && (stroker || FT_Stroker_New(engine, &stroker) == 0)) {
            const auto* bytes = reinterpret_cast<const FT_Byte*>(face.file.data());
            if (FT_New_Memory_Face(engine, bytes, static_cast<FT_Long>(face.file.size()), 0, &font.plain) != 0)
                font.plain = nullptr;
        }
        return font;
    }

    Fonts::Glyph renderPlain(FT_Face face, const Fonts::Order& order) const {
        if (FT_Set_Char_Size(face, 0, FT_F26Dot6{order.pixelSize} * 64, 0, 0) != 0 ||
            FT_Load_Glyph(face, FT_Get_Char_Index(face, order.code), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            return {};
        if (order.outline == 0) {
            const FT_GlyphSlot slot = face->glyph;
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};
            return cropped(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
        }
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(face->glyph, &glyph) != 0) return {};
        FT_Stroker_Set(stroker, FT_Fixed{order.outline} * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        Fonts::Glyph made;
        if (FT_Glyph_Stroke(&glyph, stroker, 1) == 0 &&
            FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            const auto* drawn = reinterpret_cast<const FT_BitmapGlyphRec*>(glyph);
            made = cropped(drawn->bitmap, drawn->left, drawn->top);
        }
        FT_Done_Glyph(glyph);
        return made;
    }

    // The bitmap's corner lies `left` to the right of the pen and `top` above it.
    static Fonts::Glyph cropped(const FT_Bitmap& bitmap, int left, int top) {
        const auto alphaAt = [&](int x, int y) { return bitmap.buffer[y * bitmap.pitch + x]; };
        return cropToInk(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), alphaAt, Vec2(-left, top));
    }

    static Fonts::Glyph renderStyled(TTF_Font* font, const Fonts::Order& order) {
        TTF_SetFontOutline(font, 0);
        TTF_SetFontSize(font, order.pixelSize);
        int inkLeft = 0;
        TTF_GlyphMetrics32(font, order.code, &inkLeft, nullptr, nullptr, nullptr, nullptr);
        const Vec2 pen(std::max(-inkLeft, 0) + order.outline, TTF_FontAscent(font) + order.outline);

        TTF_SetFontOutline(font, order.outline);
        SDL_Surface* const surface = TTF_RenderGlyph32_Blended(font, order.code, {255, 255, 255, 255});
        if (!surface) return {};
        const auto alphaAt = [&](int x, int y) {
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
        };
        Fonts::Glyph glyph = cropToInk(surface->w, surface->h, alphaAt, pen);
        SDL_FreeSurface(surface);
        return glyph;
    }

    // The engine and everything made with it are used by one thread at a time.
    FT_Library engine = nullptr;
    FT_Stroker stroker = nullptr;
    std::vector<Opened> fonts;
};

// A face can draw for one thread at a time, and every face opened for drawing holds a few hundred kilobytes of its
// tables. The threads that draw glyphs borrow a set of opened faces for each glyph and give it back: a new set is
// opened only while every other one is drawing, so that a burst of glyphs is drawn on every thread at once, and once
// the burst is over the spare sets are closed again.
class DrawingSets {
public:
    // Never closed: a thread may still be drawing as the program ends. A forked process has none of the threads
    // that may have held a set or the lock as it was forked, so it opens sets of its own.
    static DrawingSets& shared() {
        static std::atomic<pid_t> owner = 0;
        static std::atomic<DrawingSets*> sets = nullptr;
        // Taken once in each process, as it first draws a glyph.
        static std::mutex making;
        if (const pid_t self = getpid(); owner.load() != self) {
            const std::scoped_lock held(making);
            if (owner.load() != self) {
                sets = new DrawingSets;
                owner = self;
            }
        }
        return *sets;
    }

    Fonts::Glyph render(const Fonts::Order& order) {
        const Borrowed set(*this);
        return set.fonts->render(order);
    }

    // Keeps one set for the next glyph.
    void closeSpare() {
        std::vector<std::unique_ptr<DrawingFonts>> spare;
        {
            const std::scoped_lock held(lock);
            while (idle.size() > 1) {
                spare.push_back(std::move(idle.back()));
                idle.pop_back();
            }
            open -= static_cast<int>(spare.size());
        }
    }

    int opened() {
        const std::scoped_lock held(lock);
        return open;
    }

private:
    struct Borrowed {
        explicit Borrowed(DrawingSets& from) : from(from), fonts(from.borrow()) {}
        ~Borrowed() { from.giveBack(std::move(fonts)); }
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;

        DrawingSets& from;
        std::unique_ptr<DrawingFonts> fonts;
    };

    std::unique_ptr<DrawingFonts> borrow() {
        {
            const std::scoped_lock held(lock);
            if (!idle.empty()) {
                std::unique_ptr<DrawingFonts> set = std::move(idle.back());
                idle.pop_back();
                return set;
            }
            ++open;
        }
        return std::make_unique<DrawingFonts>();
    }

    void giveBack(std::unique_ptr<DrawingFonts> set) {
        const std::scoped_lock held(lock);
        idle.push_back(std::move(set));
    }

    std::mutex lock;
    std::vector<std::unique_ptr<DrawingFonts>> idle;
    int open = 0;
};

const Fonts::Face& faceFor(char32_t code, FontWeight weight) {
    static const Fonts::Face heavy("Heavy", ".otf", TTF_STYLE_NORMAL, true);
    static const Fonts::Face bold("Bold", ".otf", TTF_STYLE_NORMAL, true);
    const Fonts::Face& latin = weight == FontWeight::Heavy ? heavy : bold;
    // The main face has only some of the ideographs, and mixing the two within a word looks wrong.
    if (!Fonts::isIdeographic(code) && latin.has(code)) return latin;
    static const Fonts::Face fallback("Fallback", ".ttc", TTF_STYLE_BOLD, false);
    return fallback.has(code) ? fallback : latin;
}

}  // namespace

void Fonts::openAhead() {
    static std::shared_future<void> opening;
    if (opening.valid()) return;
    opening = PictureWorkers::readAhead([] {
        faceFor(U'A', FontWeight::Heavy);
        faceFor(U'A', FontWeight::Bold);
    });
}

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

Fonts::Order Fonts::order(char32_t code, FontWeight weight, int pixelSize, int outline) {
    return {code, &faceFor(code, weight), pixelSize, outline};
}

Fonts::Glyph Fonts::render(const Order& order) {
    return DrawingSets::shared().render(order);
}

void Fonts::closeSpareSets() {
    DrawingSets::shared().closeSpare();
}

int Fonts::drawingSets() {
    return DrawingSets::shared().opened();
}
