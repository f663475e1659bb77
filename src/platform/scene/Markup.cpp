/*
 * Parses XML into a tree of `Markup` and raises the errors about it. `parse()` works out the file
 * name and hands the root to `convert()`, which recurses in document order and stamps each element
 * with its file and line, so that `fail()` can name the place long afterwards.
 */
#include "platform/scene/Markup.h"

#include <fmt/format.h>
#include <algorithm>
#include <pugixml.hpp>

namespace {

// Elements are met in the order of the text, so lines are counted only once.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text(text) {}

    int lineAt(ptrdiff_t offset) {
        // The clamp keeps the count from going backwards: an offset before `counted` gives the
        // line already reached.
        const size_t end = std::clamp<size_t>(offset, counted, text.size());
        line += static_cast<int>(std::count(text.begin() + counted, text.begin() + end, '\n'));
        counted = end;
        return line;
    }

private:
    std::string_view text;
    size_t counted = 0;
    int line = 1;
};

Markup convert(const pugi::xml_node& element, const std::string& file, LineCounter& lines) {
    Markup markup{.tag = element.name(), .origin = fmt::format("{}:{}", file, lines.lineAt(element.offset_debug()))};
    for (const auto& attribute : element.attributes()) {
        if (!markup.attributes.tryAdd(attribute.name(), attribute.value()))
            markup.fail(fmt::format("\"{}\" is given twice", attribute.name()));
    }
    for (const auto& child : element.children()) {
        // By default pugixml drops comments and blank text, so a child that is no element is real
        // text.
        if (child.type() != pugi::node_element) markup.fail("loose text; words go into a text attribute");
        markup.children.push_back(convert(child, file, lines));
    }
    return markup;
}

}  // namespace

Markup Markup::parse(std::string_view xml) {
    pugi::xml_document document;
    const auto result = document.load_buffer(xml.data(), xml.size());
    // Read before the result is checked, since a failed parse can still have kept the root and its
    // `source`. Otherwise the name is "template".
    const std::string file = document.document_element().attribute("source").as_string("template");
    LineCounter lines(xml);
    if (!result)
        throw std::runtime_error(fmt::format("{}:{}: {}", file, lines.lineAt(result.offset), result.description()));
    return convert(document.document_element(), file, lines);
}

std::string Markup::take(const std::string& name) {
    std::string value = attributes.valueOr(name);
    attributes.erase(name);
    return value;
}

void Markup::fail(std::string_view problem) const {
    throw std::runtime_error(fmt::format("{}: <{}>: {}", origin, tag, problem));
}
