/*
 * Takes the text of a content file apart as JSON, as lines of words or as XML, and reports
 * mistakes as a ContentError with the place where they stand. Places are offsets into the
 * unchanged text, which Origin turns into line numbers. The free functions at the end write out or
 * walk XML nodes for the steps.
 */
#include "pack/source/SourceFile.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace Pack {

std::string SourceFile::stem() const {
    return std::filesystem::path(path).stem();
}

Json SourceFile::json() const {
    // One set of names for each object still open, the innermost last, so a name may come again in
    // another object.
    std::vector<std::set<std::string>> openObjects;
    const auto refuseRepeats = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) openObjects.emplace_back();
        if (event == Json::parse_event_t::object_end) openObjects.pop_back();
        if (event == Json::parse_event_t::key && !openObjects.back().insert(parsed.get<std::string>()).second) {
            throw ContentError(origin(text.rfind(parsed.dump() + ":")), parsed.dump() + " is given twice");
        }
        return true;
    };
    try {
        return Json::parse(text, refuseRepeats);
    } catch (const Json::parse_error& error) {
        // The parser counts bytes from 1, an offset from 0.
        throw ContentError(origin(error.byte - 1), error.what());
    }
}

std::vector<SourceFile::Line> SourceFile::lines() const {
    std::vector<Line> found;
    std::istringstream rest(text);
    int number = 0;
    for (std::string row; std::getline(rest, row);) {
        // Rows without words are counted too, so the number stays that of the file.
        Line line{{path, ++number}};
        std::istringstream words(row);
        for (std::string word; words >> word && !word.starts_with('#');) line.words.push_back(word);
        if (!line.words.empty()) found.push_back(std::move(line));
    }
    return found;
}

XmlSource::XmlSource(SourceFile source) : file(std::move(source)) {
    // load_buffer parses a copy of its own, so the text stays whole for counting lines.
    const pugi::xml_parse_result result = document.load_buffer(file.text.data(), file.text.size());
    if (!result) throw ContentError(file.origin(result.offset), result.description());
}

Origin XmlSource::origin(pugi::xml_node node) const {
    // A null node gives a negative offset, which becomes the file's first line.
    return file.origin(std::max<ptrdiff_t>(node.offset_debug(), 0));
}

std::string outerXml(pugi::xml_node node) {
    std::ostringstream markup;
    node.print(markup, "", pugi::format_raw);
    return std::move(markup).str();
}

std::string innerXml(pugi::xml_node node) {
    std::string markup;
    for (pugi::xml_node child : node) markup += outerXml(child);
    return markup;
}

std::vector<pugi::xml_node> descendants(pugi::xml_node node) {
    std::vector<pugi::xml_node> found;
    node.find_node([&](pugi::xml_node below) {
        if (below.type() == pugi::node_element) found.push_back(below);
        // Returning false keeps find_node walking through the whole subtree.
        return false;
    });
    return found;
}

}  // namespace Pack
