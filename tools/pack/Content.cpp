/*
 * Gathers pictures, templates, table rows, texts and resources into the maps that the class
 * exposes, and refuses entries that contradict earlier ones. The add methods report a clash by
 * throwing ContentError; attempt catches it and keeps its message, so the other work goes on.
 * forEachFile runs its visitor through attempt, once per file. Only the errors are locked, so
 * steps on several threads must not add at the same time.
 */
#include "pack/Content.h"

#include <nlohmann/json.hpp>

#include "pack/source/Bytes.h"

namespace Pack {

Content::Content(std::filesystem::path folder, Cache cache) : cache(std::move(cache)), folder(std::move(folder)) {}

SourceFile Content::read(const std::string& path) const {
    return {path, readFile(folder / path)};
}

void Content::forEachFile(const std::string& under, std::string_view ending,
                          const std::function<void(SourceFile)>& visit) {
    if (!std::filesystem::is_directory(folder / under)) return;
    // The directory iterator promises no order; the set gives the same one on every run.
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / under)) {
        if (entry.path().native().ends_with(ending)) paths.insert(entry.path().lexically_relative(folder));
    }
    for (const std::string& path : paths) {
        attempt([&] {
            try {
                visit(read(path));
            } catch (const Json::exception& error) {
                // A JSON error does not know its file, so the path is added here.
                throw ContentError({path}, error.what());
            }
        });
    }
}

void Content::attempt(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        const std::lock_guard lock(errorsMutex);
        errors.insert(error.what());
    }
}

void Content::addPicture(Picture picture) {
    if (const auto earlier = pictures.find(picture.name); earlier != pictures.end()) {
        throw ContentError(picture.origin,
                           fmt::format("\"{}\" is also drawn at {}", picture.name, earlier->second.origin.text()));
    }
    // The key is a copy, because the picture's own name is moved away with it.
    pictures.emplace(std::string(picture.name), std::move(picture));
}

void Content::addTemplate(SourceFile source) {
    templates.push_back(std::make_unique<XmlSource>(std::move(source)));
}

void Content::addRows(const std::string& table, Json rows, const Origin& origin, const std::string& group) {
    std::shared_ptr<Json>& known = tables[{group, table}];
    if (!known) {
        known = std::make_shared<Json>(std::move(rows));
    } else if (known->is_array() && rows.is_array()) {
        // Lists have no ids to compare, so equal rows are kept twice.
        known->insert(known->end(), rows.begin(), rows.end());
    } else if (known->is_object() && rows.is_object()) {
        for (auto& [id, row] : rows.items()) {
            if (!known->emplace(id, std::move(row)).second) {
                throw ContentError(origin, fmt::format("{} has a row {} already", table, id));
            }
        }
    } else {
        throw ContentError(origin, fmt::format("{} is given both as a list and by id", table));
    }
}

void Content::addText(const std::string& language, const std::string& key, std::string text, const Origin& origin) {
    // try_emplace keeps an earlier entry, so repeating the same text passes and only a different
    // one throws.
    const Text& known = textsByLanguage[language].try_emplace(key, Text{text, origin}).first->second;
    if (known.value != text) {
        throw ContentError(origin, fmt::format("\"{}\" has another text at {}", key, known.origin.text()));
    }
}

void Content::addResource(const std::string& path, std::string bytes, const Origin& origin) {
    // Unlike a text, a path may not be repeated even with equal bytes.
    if (!resources.emplace(path, std::move(bytes)).second) {
        throw ContentError(origin, fmt::format("the resource \"{}\" is made twice", path));
    }
}

}  // namespace Pack
