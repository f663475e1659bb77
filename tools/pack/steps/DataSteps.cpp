/*
 * Reads the JSON files of tables and texts and hands their rows and strings to the Content, with
 * the place that each came from. A table's name is its file's stem, and a text's language is the
 * last part of that stem.
 */
#include <nlohmann/json.hpp>

#include "pack/Content.h"
#include "pack/steps/Steps.h"

namespace Pack {

namespace {

std::string groupOf(const std::string& path) {
    constexpr std::string_view groups = "tables/groups/";
    if (!path.starts_with(groups)) return "";
    // "tables/groups/spring/shop.json" belongs to the group "spring".
    return path.substr(groups.size(), path.find('/', groups.size()) - groups.size());
}

}  // namespace

void gatherTables(Content& content) {
    content.forEachFile("tables", ".json", [&](const SourceFile& file) {
        content.addRows(file.stem(), file.json(), file.origin(), groupOf(file.path));
    });
}

void gatherTexts(Content& content) {
    content.forEachFile("text", ".json", [&](const SourceFile& file) {
        const std::string name = file.stem();
        // The language list and the extension list name no language.
        if (name.find('.') == name.npos) return;
        // The stem "menu.en" gives the language "en".
        const std::string language = name.substr(name.rfind('.') + 1);
        const Json texts = file.json();
        size_t offset = 0;
        for (const auto& [key, text] : texts.items()) {
            // Json keeps the members in the order of the file, so the search for a key can start
            // where the one before it was found.
            offset = file.text.find('"' + key + '"', offset);
            content.attempt([&] {
                if (!text.is_string()) throw ContentError(file.origin(offset), "a text must be a string");
                content.addText(language, key, text.get<std::string>(), file.origin(offset));
            });
        }
    });
}

}  // namespace Pack
