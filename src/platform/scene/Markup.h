#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/OrderedMap.h"

// An element of a template or of the kit, as written.
struct Markup {
    std::string tag;
    OrderedMap<std::string, std::string> attributes;
    std::vector<Markup> children;
    // "file:line".
    std::string origin;

    // The file is named by the root's `source` attribute, which the packer adds.
    static Markup parse(std::string_view xml);

    // Removes an attribute and returns it; empty when absent.
    std::string take(const std::string& name);
    [[noreturn]] void fail(std::string_view problem) const;
};
