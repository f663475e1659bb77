#pragma once

#include <string>
#include <string_view>

#include "platform/core/Geometry.h"

class Text;
struct TextLayout;

// Finds the character and the word at a point of a text. Indices count characters, not bytes.
namespace UITextUtilities {

// Removes every tag and every space.
std::string RemoveHtmlLikeTags(std::string_view str);
// Whether a line of it begins with a web address.
bool hasLinkText(std::string_view str);

// Empty when there is only white space at that point of the canvas.
std::string FindIntersectingWord(Text& textComp, Vec2 position);
// Empty for an index outside the text.
std::string GetCharFromIndex(const Text& textComp, int index);
// It keeps the space before it.
std::string GetWordFromCharIndex(std::string_view str, int characterIndex);

// The point is in the text's own units.
int GetCharacterIndexFromPosition(const TextLayout& layout, Vec2 pos);
// -1 above the text, and the number of lines below it.
int GetUnclampedCharacterLineFromPosition(const TextLayout& layout, Vec2 pos);
int GetLineStartPosition(const TextLayout& layout, int line);
int GetLineEndPosition(const TextLayout& layout, int line);

}  // namespace UITextUtilities
