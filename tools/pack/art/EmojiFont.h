#pragma once

#include <string>
#include <string_view>

// The pictures of the installed emoji font. Any thread may ask.
namespace Pack::EmojiFont {

constexpr int Width = 136;
constexpr int Height = 128;

// The PNG of an emoji or a joined sequence; empty when the font does not draw the text as one picture.
std::string png(std::string_view emoji);
// "Emoji/" and the code points in hexadecimal, joined by "-", without variation selectors.
std::string resourceName(std::string_view emoji);

}  // namespace Pack::EmojiFont
