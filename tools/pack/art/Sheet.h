#pragma once

#include <map>
#include <set>

#include "pack/art/Picture.h"
#include "pack/source/SourceFile.h"

namespace Pack {

// Pieces of SVG that pictures refer to by id.
class Definitions {
public:
    // Takes the children of every <defs> directly under the file's root; they hide earlier ones of the same id.
    void add(const XmlSource& source);
    bool has(const std::string& id) const { return markupById.contains(id); }
    // The markup with the definitions that it needs and no others, so that an edit redraws only what it touches.
    std::string complete(const std::string& markup, const Origin& origin) const;

private:
    void gather(const std::string& markup, const Origin& origin, std::set<std::string>& needed) const;

    std::map<std::string, std::string> markupById;
    std::string styles;
};

// Makes pictures from the elements of one file, with its definitions and the shared ones.
class Sheet {
public:
    Sheet(const XmlSource& source, Definitions shared);

    // The picture of an element's children. Attributes that the element lacks are taken from the elements around it.
    Picture picture(std::string name, pugi::xml_node element) const;
    // Makes markup put together by the caller fit to be a picture's body.
    std::string body(const std::string& markup, const Origin& origin) const;

private:
    const XmlSource& source;
    Definitions definitions;
};

}  // namespace Pack
