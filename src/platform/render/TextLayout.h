#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"

NAMED_ENUM(FontWeight, Heavy, Bold);

struct TextStyle {
    float fontSize = 26;
    FontWeight weight = FontWeight::Heavy;
    float lineSpacing = 1.2f;
};

// A text broken into lines. Indices count the characters of the source text, those of its tags included.
struct TextLayout {
    struct Character {
        // 0 for a character that draws nothing, such as those of a tag.
        char32_t code = 0;
        float left = 0;
        float width = 0;
        std::optional<Color> color;
    };
    struct Line {
        int firstCharacter = 0;
        float top = 0;
        float height = 0;
        float width = 0;
    };

    std::vector<Character> characters;
    std::vector<Line> lines;
    TextStyle style;
    Vec2 size{0};
    // A word was longer than a line.
    bool brokeWord = false;

    // The top left corner is at the origin. A zero-width space marks a place where a line may break.
    static TextLayout of(std::string_view text, const TextStyle& style, float wrapWidth);
    // Moves the lines into the box; 0 is left or top, 1 right or bottom.
    void placeIn(const Rect& box, Vec2 alignment);
    // The index after the line's last character.
    int endOfLine(size_t line) const;

private:
    static TextLayout breakLines(const std::u32string& codes, const TextStyle& style, float wrapWidth);
};
