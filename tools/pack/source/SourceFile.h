#pragma once

#include <nlohmann/json_fwd.hpp>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "pack/source/Origin.h"

namespace Pack {

using Json = nlohmann::ordered_json;

// One text file of the content.
struct SourceFile {
    struct Line {
        Origin origin;
        std::vector<std::string> words;
    };

    std::string path;  // Below the content folder.
    std::string text;

    Origin origin(size_t offset = 0) const { return Origin::at(path, text, offset); }
    // The file's name without folders and last extension.
    std::string stem() const;
    // Refuses an object that names a member twice, since one of the two would be lost.
    Json json() const;
    // The lines that hold words; a word that starts with "#" begins a comment.
    std::vector<Line> lines() const;
};

// A parsed XML file that can tell where its nodes stand.
class XmlSource {
public:
    explicit XmlSource(SourceFile source);

    pugi::xml_node root() const { return document.document_element(); }
    Origin origin(pugi::xml_node node) const;

    const SourceFile file;

private:
    pugi::xml_document document;
};

// The markup of a node, and that of its children alone.
std::string outerXml(pugi::xml_node node);
std::string innerXml(pugi::xml_node node);
// The elements below a node, parents first.
std::vector<pugi::xml_node> descendants(pugi::xml_node node);

}  // namespace Pack
