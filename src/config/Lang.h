#pragma once

#include <string>
#include <string_view>

#include "framework/language/SystemLanguage.h"

// Chooses the current language's part of a cell such as "English=Hello|Chinese=你好".
class Lang {
public:
    static constexpr std::string_view langStringDefault = "English";

    static SystemLanguage L();
    // Both kinds of Chinese are kept as `Chinese`.
    static void setL(SystemLanguage language);
    static std::string langString() { return enumName(L()); }

    // Falls back to English; without that too, it gives the line that it logs.
    static std::string GetStringLang(std::string_view cell);
};
