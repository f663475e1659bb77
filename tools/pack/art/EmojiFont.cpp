/*
 * Uses HarfBuzz both to split text into code points and to shape them with the emoji font, and
 * hands out the PNG stored in the font for the resulting glyph. Both public functions go through
 * codePoints, so spellings that differ only in spaces or variation selectors give the same picture
 * and name.
 */
#include "pack/art/EmojiFont.h"

#include <fmt/format.h>
#include <hb-ot.h>

#include <memory>
#include <span>
#include <vector>

namespace Pack::EmojiFont {

namespace {

constexpr const char* fontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr hb_codepoint_t variationSelector = 0xfe0f;

using Buffer = std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)>;
using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;
using Font = std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)>;

Font openFont() {
    const Blob file(hb_blob_create_from_file_or_fail(fontFile), hb_blob_destroy);
    if (!file) throw std::runtime_error(fmt::format("cannot read {}", fontFile));
    hb_face_t* face = hb_face_create(file.get(), 0);
    Font font(hb_font_create(face), hb_font_destroy);
    // The font holds its own reference to the face, and the face to the file, so both may be let
    // go here.
    hb_face_destroy(face);
    return font;
}

std::span<const hb_glyph_info_t> contents(const Buffer& buffer) {
    return {hb_buffer_get_glyph_infos(buffer.get(), nullptr), hb_buffer_get_length(buffer.get())};
}

std::vector<hb_codepoint_t> codePoints(std::string_view text) {
    const Buffer buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, -1);
    std::vector<hb_codepoint_t> points;
    // Before shaping, the codepoint field holds the Unicode character; afterwards it holds a glyph
    // index.
    for (const hb_glyph_info_t& character : contents(buffer)) {
        if (character.codepoint > ' ' && character.codepoint != variationSelector)
            points.push_back(character.codepoint);
    }
    return points;
}

}  // namespace

std::string png(std::string_view emoji) {
    // Opened on first use, by one thread; if that throws, the next call tries again.
    static const Font font = openFont();
    const std::vector<hb_codepoint_t> points = codePoints(emoji);
    const Buffer buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_codepoints(buffer.get(), points.data(), static_cast<int>(points.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font.get(), buffer.get(), nullptr, 0);

    const auto glyphs = contents(buffer);
    // A sequence that the font can join becomes one glyph; glyph 0 stands for a missing character.
    if (glyphs.size() != 1 || glyphs[0].codepoint == 0) return {};
    const Blob picture(hb_ot_color_glyph_reference_png(font.get(), glyphs[0].codepoint), hb_blob_destroy);
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(picture.get(), &length);
    return length > 0 ? std::string(bytes, length) : std::string();
}

std::string resourceName(std::string_view emoji) {
    // U+2764 U+FE0F gives "Emoji/2764".
    return fmt::format("Emoji/{:x}", fmt::join(codePoints(emoji), "-"));
}

}  // namespace Pack::EmojiFont
