#pragma once

#include <array>
#include <string_view>

namespace Language {

// The fonts that an entry's `fontIndex` can name. Only their paths are kept: every text is drawn in the game's one
// face, which falls back for the scripts that it lacks.
class FontManager {
public:
    // Empty, and logged, for an index outside the set.
    std::string_view GetFont(int index) const;

private:
    static constexpr std::array<std::string_view, 2> na = {"Fonts/SourceHanSans-HeavyOriginal-new",
                                                           "Fonts/NotoSansThai-Medium"};
};

}  // namespace Language
