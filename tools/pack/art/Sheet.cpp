/*
 * Cuts single pictures out of an XML source and makes each stand alone. Definitions indexes the
 * markup in defs blocks by id; a Sheet adds its source's blocks to its own copy of the shared
 * ones, so they replace shared ids without changing them for others. picture takes its frame from
 * the element and its ancestors, then complete appends the styles and the definitions that the
 * markup needs, directly or through others.
 */
#include "pack/art/Sheet.h"

#include <sstream>

#include "pack/art/EmojiFont.h"

namespace Pack {

namespace {

std::vector<std::string> referencedIds(std::string_view markup) {
    std::vector<std::string> ids;
    for (const std::string_view opening : {"href=\"#", "url(#"}) {
        for (size_t at = markup.find(opening); at != markup.npos; at = markup.find(opening, at)) {
            // Starting behind the opening, url(#sky) gives "sky"; the end is a quote or a bracket,
            // whichever comes first.
            at += opening.size();
            ids.emplace_back(markup.substr(at, markup.find_first_of("\")", at) - at));
        }
    }
    return ids;
}

// The nearest element decides the frame, whether it does so by `box` or by the single attributes.
void applyAttributes(Picture& picture, pugi::xml_node element) {
    // Ancestors go first, so nearer values overwrite theirs. With box="0 0 100 50" on the root and
    // width="60" on the element, the size is 60 x 50 and the viewBox stays that of the box.
    if (element.parent()) applyAttributes(picture, element.parent());
    if (const pugi::xml_attribute box = element.attribute("box")) {
        float left = 0, top = 0;
        picture.viewBox = box.value();
        if (!(std::istringstream(picture.viewBox) >> left >> top >> picture.width >> picture.height)) {
            throw ContentError(picture.origin, "box must be \"x y width height\"");
        }
    }
    picture.width = element.attribute("width").as_float(picture.width);
    picture.height = element.attribute("height").as_float(picture.height);
    picture.density = element.attribute("density").as_float(picture.density);
    if (const pugi::xml_attribute viewBox = element.attribute("viewBox")) picture.viewBox = viewBox.value();
    if (const pugi::xml_attribute slice = element.attribute("slice")) picture.slice = slice.value();
}

// Attributes such as `fill` or `stroke` on a picture's own element apply to all that it holds.
std::string styledChildren(pugi::xml_node element) {
    static const std::set<std::string_view> framing{"name",  "box",     "width", "height",      "density",
                                                    "slice", "viewBox", "xmlns", "xmlns:xlink", "version"};
    pugi::xml_document copy;
    pugi::xml_node group = copy.append_copy(element);
    group.set_name("g");
    for (const std::string_view name : framing) group.remove_attribute(name.data());
    return outerXml(group);
}

}  // namespace

void Definitions::add(const XmlSource& source) {
    for (pugi::xml_node block : source.root().children("defs")) {
        for (pugi::xml_node definition : block) {
            const std::string markup = outerXml(definition);
            if (definition.name() == std::string_view("style")) styles += markup;
            std::vector<pugi::xml_node> parts = descendants(definition);
            parts.push_back(definition);
            for (pugi::xml_node part : parts) {
                // Inner ids lead to the whole definition around them. A later one replaces an
                // earlier one with the same id.
                if (const pugi::xml_attribute id = part.attribute("id")) markupById[id.value()] = markup;
            }
        }
    }
}

std::string Definitions::complete(const std::string& markup, const Origin& origin) const {
    std::set<std::string> needed;
    // Styles are searched too, as they are always included and may refer to ids.
    gather(styles + markup, origin, needed);
    // The picture comes first, so that its own ids win.
    return fmt::format("{}<defs>{}{}</defs>", markup, styles, fmt::join(needed, ""));
}

void Definitions::gather(const std::string& markup, const Origin& origin, std::set<std::string>& needed) const {
    for (const std::string& id : referencedIds(markup)) {
        // An id that the markup itself holds needs nothing from outside; the space before id keeps
        // out attributes such as data-id.
        if (markup.find(fmt::format(" id=\"{}\"", id)) != markup.npos) continue;
        const auto found = markupById.find(id);
        if (found == markupById.end()) throw ContentError(origin, fmt::format("nothing defines \"#{}\"", id));
        // Going on only after a first insert ends the recursion when definitions refer to each
        // other, and adds shared ones once.
        if (needed.insert(found->second).second) gather(found->second, origin, needed);
    }
}

Sheet::Sheet(const XmlSource& source, Definitions shared) : source(source), definitions(std::move(shared)) {
    definitions.add(source);
    for (pugi::xml_node element : descendants(source.root())) {
        // Checked here, while the element's place in the source is known, so that the error can
        // point to it.
        if (element.name() == std::string_view("emoji") && EmojiFont::png(element.text().get()).empty()) {
            throw ContentError(source.origin(element),
                               fmt::format("the font has no single emoji \"{}\"", element.text().get()));
        }
    }
}

Picture Sheet::picture(std::string name, pugi::xml_node element) const {
    Picture picture{std::move(name), source.origin(element)};
    applyAttributes(picture, element);
    picture.body = body(styledChildren(element), picture.origin);
    return picture;
}

std::string Sheet::body(const std::string& markup, const Origin& origin) const {
    return definitions.complete(markup, origin);
}

}  // namespace Pack
