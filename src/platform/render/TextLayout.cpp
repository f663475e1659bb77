/*
 * Breaks text into lines and gives each character its place. `of` measures and breaks the text,
 * then tries narrower widths if the last line looks left behind; `placeIn` afterwards moves the
 * finished lines into a box. The characters keep one entry for each code point of the text, so an
 * index means the same in both, and entries with code 0 (tags, line ends, zero width spaces) take
 * no room.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/render/Fonts.h"

namespace {

using Characters = std::vector<TextLayout::Character>;

// Draws nothing and marks where a line may break, as in a long address.
constexpr char32_t zeroWidthSpace = U'\u200B';
// A last line this short looks left behind.
constexpr int shortestLastLine = 3;

// Reads a colour tag at the start of the text into the stack of colours. Returns its length, or 0 for no tag.
size_t readTag(std::u32string_view text, std::vector<Color>& colors) {
    constexpr std::u32string_view opening = U"<color=", closing = U"</color>";
    if (text.starts_with(closing)) {
        // A closing tag with no colour open is still swallowed, not shown.
        if (!colors.empty()) colors.pop_back();
        return closing.size();
    }
    const size_t end = text.starts_with(opening) ? text.find('>') : std::u32string_view::npos;
    if (end == std::u32string_view::npos) return 0;
    // In "<color=#ff0000>" the '>' is at 14, so the seven characters from 7 on are parsed and the
    // tag is 15 long. A tag that does not parse returns 0 and is shown as text.
    const auto color = Color::parse(strings::encodeUtf8(text.substr(opening.size(), end - opening.size())));
    if (!color) return 0;
    colors.push_back(*color);
    return end + 1;
}

Characters measure(const std::u32string& text, const TextStyle& style) {
    Characters characters(text.size());
    std::vector<Color> colors;
    for (size_t i = 0; i < text.size(); ++i) {
        if (const size_t tag = text[i] == '<' ? readTag(std::u32string_view(text).substr(i), colors) : 0) {
            // One less, as the loop adds the last step itself.
            i += tag - 1;
        } else if (text[i] >= ' ' && text[i] != zeroWidthSpace) {
            characters[i] = {text[i], 0, Fonts::advance(text[i], style.weight) * style.fontSize,
                             colors.empty() ? std::nullopt : std::optional(colors.back())};
        }
    }
    return characters;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    // The space is among them so that it stays at the end of its line and the break comes after
    // it.
    constexpr std::u32string_view neverFirst = U" ，。！？、：；）”…～,.!?", neverLast = U"（“";
    if (neverFirst.find(after) != std::u32string_view::npos || neverLast.find(before) != std::u32string_view::npos)
        return false;
    return before == ' ' || before == '-' || Fonts::isIdeographic(before) || Fonts::isIdeographic(after);
}

// Whether the text's last line is a wrapped end of one or two characters.
bool endsInAFewLeftBehind(const TextLayout& layout, const std::u32string& codes) {
    if (layout.lines.size() < 2 || layout.brokeWord) return false;
    const int first = layout.lines.back().firstCharacter;
    // A short line after a line end was written so, not wrapped.
    if (first == 0 || codes[first - 1] == '\n') return false;
    const auto shown =
        std::ranges::count_if(layout.characters.begin() + first, layout.characters.end(),
                              [](const TextLayout::Character& character) { return character.code > ' '; });
    return shown > 0 && shown < shortestLastLine;
}

}  // namespace

TextLayout TextLayout::of(std::string_view text, const TextStyle& style, float wrapWidth) {
    const std::u32string codes = strings::decodeUtf8(text);
    TextLayout layout = breakLines(codes, style, wrapWidth);
    if (!endsInAFewLeftBehind(layout, codes)) return layout;

    // The lines above give up a character or two each, as long as that takes no more lines.
    const float step = style.fontSize / 2;
    // With a font size of 20 and a width of 200 this tries 190, 180 and so on, down to half the
    // widest line.
    for (float narrower = wrapWidth - step; narrower > layout.size.x / 2; narrower -= step) {
        TextLayout tried = breakLines(codes, style, narrower);
        // Narrower still would be no better, so the first layout stands.
        if (tried.lines.size() != layout.lines.size() || tried.brokeWord) break;
        if (!endsInAFewLeftBehind(tried, codes)) return tried;
    }
    return layout;
}

TextLayout TextLayout::breakLines(const std::u32string& codes, const TextStyle& style, float wrapWidth) {
    // A width that came from measuring this very text must hold it.
    constexpr float tolerance = 0.05f;
    TextLayout layout{.characters = measure(codes, style), .style = style};
    const int count = static_cast<int>(codes.size());
    const float lineHeight = style.fontSize * style.lineSpacing;

    // Empty text still gets one line, and so a height. A line end that closes the text opens no
    // further line.
    for (int first = 0; first < count || layout.lines.empty();) {
        int end = first;
        // Equal to `first` as long as the line has no place to break.
        int lastBreak = first;
        char32_t previous = 0;
        for (float pen = 0; end < count && codes[end] != '\n'; ++end) {
            Character& character = layout.characters[end];
            // `previous` is the last character that is not skipped, so a tag between two letters
            // neither allows nor prevents a break.
            if (character.code && previous &&
                (codes[end - 1] == zeroWidthSpace || mayBreakBetween(previous, character.code)))
                lastBreak = end;
            // Spaces may run over the edge. `pen > 0` lets the first character through however
            // narrow the width, so each line moves on. With characters 10 wide and a width of 40,
            // "ab cd" overflows at 'd' and goes back to the break before 'c'.
            if (character.code > ' ' && pen > 0 && pen + character.width > wrapWidth + tolerance) {
                layout.brokeWord |= lastBreak == first;
                if (lastBreak != first) end = lastBreak;
                break;
            }
            // Characters that go back to the next line are given a new place there.
            character.left = pen;
            pen += character.width;
            if (character.code) previous = character.code;
        }

        // Spaces at the end do not count, so "ab " is 20 wide and alignment goes by what is seen.
        float width = 0;
        for (int i = first; i < end; ++i) {
            if (layout.characters[i].code > ' ') width = layout.characters[i].left + layout.characters[i].width;
        }
        // Tops go down from 0, as y points up: the second line is at minus one line height. The
        // height is read before this line is added to it.
        layout.lines.push_back({first, -layout.size.y, lineHeight, width});
        layout.size = {std::max(layout.size.x, width), layout.size.y + lineHeight};
        // The line end belongs to the line it closes, placed just after its last visible
        // character.
        if (end < count && codes[end] == '\n') layout.characters[end++].left = width;
        first = end;
    }
    return layout;
}

void TextLayout::placeIn(const Rect& box, Vec2 alignment) {
    // Alignment 0 is the top and 1 the bottom: text 40 high in a box of 100 starts 30 below the
    // top at 0.5.
    const float top = box.max.y - (box.height() - size.y) * alignment.y;
    for (size_t line = 0; line < lines.size(); ++line) {
        const float left = box.min.x + (box.width() - lines[line].width) * alignment.x;
        // Added to what is there, so a layout is to be placed only once; a second call would shift
        // it again.
        for (int i = lines[line].firstCharacter; i < endOfLine(line); ++i) characters[i].left += left;
        lines[line].top += top;
    }
}

// One past the line's last character, a line end included.
int TextLayout::endOfLine(size_t line) const {
    return line + 1 < lines.size() ? lines[line + 1].firstCharacter : static_cast<int>(characters.size());
}
