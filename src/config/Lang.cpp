/*
 * Keeps the current language and picks its text out of a cell that lists several.
 */
#include "config/Lang.h"

#include "platform/core/Log.h"
#include "platform/core/PerRun.h"
#include "platform/core/Strings.h"

namespace {

PerRun<SystemLanguage> current{SystemLanguage::English};

std::optional<std::string> textIn(std::string_view cell, std::string_view language) {
    for (const std::string& entry : strings::split(cell, '|')) {
        const std::vector<std::string> parts = strings::split(entry, '=');
        // An entry without "=" has a single part and is passed over.
        if (parts.size() > 1 && parts[0] == language) return parts[1];
    }
    return std::nullopt;
}

}  // namespace

SystemLanguage Lang::L() {
    return *current;
}

void Lang::setL(SystemLanguage language) {
    // Cells are searched by the language's name, so "ChineseSimplified" would miss an entry such
    // as "Chinese=你好" and fall back to English.
    const bool isChinese =
        language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional;
    *current = isChinese ? SystemLanguage::Chinese : language;
}

std::string Lang::GetStringLang(std::string_view cell) {
    if (const auto text = textIn(cell, langString())) return *text;
    if (const auto text = textIn(cell, langStringDefault)) return *text;

    const std::string complaint = fmt::format("GetStringLang: no cfg:{}", cell);
    Log::error(complaint);
    return complaint;
}
