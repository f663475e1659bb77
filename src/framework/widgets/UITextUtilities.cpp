/*
 * Maps a position to the word of a text under it, and tells whether a word is a link. The search
 * goes from position to line, from line to character index, and from there outwards to the
 * surrounding breaks. Indices are applied to decoded code points, not bytes, so the UTF-8 text is
 * decoded before it is indexed.
 */
#include "framework/widgets/UITextUtilities.h"

#include <numeric>

#include "platform/ui/Text.h"

namespace UITextUtilities {
namespace {

int lineCount(const TextLayout& layout) {
    return static_cast<int>(layout.lines.size());
}

int characterCount(const TextLayout& layout) {
    return static_cast<int>(layout.characters.size());
}

}  // namespace

std::string RemoveHtmlLikeTags(std::string_view str) {
    std::string plain;
    for (size_t i = 0; i < str.size(); ++i) {
        const size_t tagEnd = str[i] == '<' ? str.find('>', i) : std::string_view::npos;
        // A tag needs something between its brackets: "<>" and an unclosed "<" stay as text.
        // Spaces are dropped everywhere, so "<b>a b</b>" becomes "ab".
        if (tagEnd != std::string_view::npos && tagEnd > i + 1) {
            i = tagEnd;
        } else if (str[i] != ' ') {
            plain += str[i];
        }
    }
    return std::string(strings::trim(plain));
}

bool hasLinkText(std::string_view str) {
    for (const std::string& line : strings::split(strings::toLower(RemoveHtmlLikeTags(str)), '\n')) {
        for (const std::string_view start : {"www.", "ftp.", "http://", "https://"}) {
            if (line.starts_with(start)) return true;
        }
    }
    return false;
}

std::string FindIntersectingWord(Text& textComp, Vec2 position) {
    const int index = GetCharacterIndexFromPosition(textComp.layout(), textComp.node()->toLocal(position));
    // A hit on a space or a line break gives no word, instead of the one beside it.
    return strings::isBlank(GetCharFromIndex(textComp, index)) ? "" : GetWordFromCharIndex(textComp.text(), index);
}

std::string GetCharFromIndex(const Text& textComp, int index) {
    const std::u32string text = strings::decodeUtf8(textComp.text());
    return index < 0 || index >= std::ssize(text) ? "" : strings::encodeUtf8(text.substr(index, 1));
}

std::string GetWordFromCharIndex(std::string_view str, int characterIndex) {
    constexpr std::u32string_view breaks = U" \n";
    const std::u32string text = strings::decodeUtf8(str);
    const size_t index = std::clamp(characterIndex, 0, static_cast<int>(text.size()));
    const size_t breakBefore = text.substr(0, index).find_last_of(breaks);
    // The start is the break itself, not the character after it: index 5 in "see abc now" gives "
    // abc". Line breaks are erased below, and RemoveHtmlLikeTags later drops the space.
    const size_t start = breakBefore == std::u32string::npos ? 0 : breakBefore;

    // When no break follows, the length is larger than what remains, and substr stops at the end
    // of the text.
    std::u32string word = text.substr(start, text.find_first_of(breaks, index) - start);
    std::erase_if(word, [](char32_t code) { return code == '\n' || code == '\r'; });
    return strings::encodeUtf8(word);
}

int GetCharacterIndexFromPosition(const TextLayout& layout, Vec2 pos) {
    const int line = GetUnclampedCharacterLineFromPosition(layout, pos);
    if (layout.lines.empty() || line < 0) return 0;
    if (line >= lineCount(layout)) return characterCount(layout);

    const int end = GetLineEndPosition(layout, line);
    for (int i = GetLineStartPosition(layout, line); i < std::min(end, characterCount(layout)); ++i) {
        // The middle of a character decides: with left 10 and width 8, an x of 13 picks it and an
        // x of 15 moves on to the next.
        if (pos.x < layout.characters[i].left + layout.characters[i].width / 2) return i;
    }
    return end;
}

int GetUnclampedCharacterLineFromPosition(const TextLayout& layout, Vec2 pos) {
    float previousBottom = 0;
    for (int i = 0; i < lineCount(layout); ++i) {
        const TextLayout::Line& line = layout.lines[i];
        // Here y grows upwards, and a gap between lines is split at its middle. If one line's
        // bottom is -20 and the next top is -24, then -21 belongs to the upper line and -23 to the
        // lower. Above the first line this can give -1.
        if (pos.y > line.top) return pos.y > std::midpoint(line.top, previousBottom) ? i - 1 : i;
        previousBottom = line.top - line.height;
        if (pos.y > previousBottom) return i;
    }
    return lineCount(layout);
}

int GetLineStartPosition(const TextLayout& layout, int line) {
    return layout.lines.empty() ? 0 : layout.lines[std::clamp(line, 0, lineCount(layout) - 1)].firstCharacter;
}

int GetLineEndPosition(const TextLayout& layout, int line) {
    const int next = std::max(line, 0) + 1;
    // The end is exclusive and leaves out the line's last character: if the next line starts at
    // 12, this gives 11. The last line ends at the character count instead.
    return next < lineCount(layout) ? layout.lines[next].firstCharacter - 1 : characterCount(layout);
}

}  // namespace UITextUtilities
