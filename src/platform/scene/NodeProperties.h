#pragma once

#include <string>
#include <vector>

#include "platform/scene/Node.h"

// The attributes of one node that differ by named state.
struct StateVariants {
    struct Property {
        // An index into the node's components, or `NodeProperties::ofNode`.
        int component;
        std::string name;
        std::string usual;
        OrderedMap<std::string, std::string> byState;
    };

    std::vector<Property> properties;
};

// Sets what a template's attribute names, on a node or one of its components, from its text.
class NodeProperties {
public:
    static constexpr int ofNode = -1;

    // The node itself or the first of its components that takes the attribute.
    static std::optional<int> findTaker(const Node& node, std::string_view name);
    static void set(Node& node, int component, const std::string& name, const std::string& text);
    // The present value, in a form that `set` takes.
    static std::string get(const Node& node, int component, const std::string& name);

private:
    struct Attribute;
    static const Attribute* findAttribute(std::string_view name);
    static void setLength(Node& node, int axis, const std::string& text);
    static void stretchWhereFilling(Node& node);
};
