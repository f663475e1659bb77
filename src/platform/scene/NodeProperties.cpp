/*
 * Translates between attribute text and the values held by nodes and their components. A name is
 * first resolved to a taker, the node or a component index, and that number then steers both
 * reading and writing. Node attributes go through a fixed table of setters, component fields
 * through the schema of their type and JSON. Switching states replays stored texts through the
 * same setter, so a state can change whatever a template can.
 */
#include "platform/scene/NodeProperties.h"

#include "platform/core/Lists.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace {

// A list field gets an array with one entry per word, any other field the whole text as a single
// value.
std::shared_ptr<Json> asJson(const std::string& text, bool isList) {
    return isList ? toJson(strings::words(text)) : toJson(text);
}

template <class T>
T parse(const std::string& text) {
    T value{};
    // The text is handed over as JSON text, so a type used here needs a reader that takes its
    // value from a string.
    readJson(*toJson(text), value);
    return value;
}

// "top-left" and the like, or two fractions.
Vec2 parseSide(const std::string& text) {
    // The first character decides between words and fractions. The cast matters because isalpha is
    // undefined for negative char values.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return parse<Vec2>(text);
    // Starting from the middle, each word moves one axis: "top-left" gives (0, 1), and "top" alone
    // gives (0.5, 1). Of two words for the same axis the later one wins.
    Vec2 side(0.5f);
    for (const std::string& word : strings::split(text, '-')) {
        if (word == "left" || word == "right") {
            side.x = word == "right";
        } else if (word == "bottom" || word == "top") {
            side.y = word == "top";
        } else if (word != "center") {
            checked::fail(fmt::format("\"{}\" is no side", text));
        }
    }
    return side;
}

InputMode parseInput(const std::string& text) {
    if (text == "pass") return InputMode::PassThrough;
    if (text == "swallow") return InputMode::Swallow;
    if (text != "normal") checked::fail("input is normal, pass or swallow");
    return InputMode::Normal;
}

}  // namespace

struct NodeProperties::Attribute {
    std::string_view name;
    // The default, as text. For a node attribute, get answers with this and does not look at the
    // node.
    const char* usual;
    void (*set)(Node& node, const std::string& text);
};

const NodeProperties::Attribute* NodeProperties::findAttribute(std::string_view name) {
    using Text = const std::string&;
    // Lambdas without captures convert to plain function pointers, which lets the table be
    // constexpr. Being static, its entries can be handed out by pointer.
    static constexpr Attribute attributes[] = {
        {"width", "fit", [](Node& node, Text text) { setLength(node, 0, text); }},
        {"height", "fit", [](Node& node, Text text) { setLength(node, 1, text); }},
        {"minWidth", "0", [](Node& node, Text text) { node.frame.minSize.x = parse<float>(text); }},
        {"minHeight", "0", [](Node& node, Text text) { node.frame.minSize.y = parse<float>(text); }},
        {"maxWidth", "1e9", [](Node& node, Text text) { node.frame.maxSize.x = parse<float>(text); }},
        {"maxHeight", "1e9", [](Node& node, Text text) { node.frame.maxSize.y = parse<float>(text); }},
        {"anchor", "center",
         [](Node& node, Text text) {
             // Moving the dock along makes "at" measure between matching sides: with "top-left"
             // and "at" 0 the node's top left corner meets the parent's. "pivot" sets the dock
             // too, so whichever of the two is set last decides it.
             node.frame.anchorMin = node.frame.anchorMax = node.frame.dock = parseSide(text);
         }},
        {"pivot", "center", [](Node& node, Text text) { node.frame.pivot = node.frame.dock = parseSide(text); }},
        {"at", "0", [](Node& node, Text text) { node.frame.position = parse<Vec2>(text); }},
        {"margin", "0", [](Node& node, Text text) { node.frame.margin = parse<Insets>(text); }},
        {"float", "false", [](Node& node, Text text) { node.setFloating(parse<bool>(text)); }},
        {"hidden", "false", [](Node& node, Text text) { node.setActive(!parse<bool>(text)); }},
        {"alpha", "1", [](Node& node, Text text) { node.setAlpha(parse<float>(text)); }},
        {"scale", "1", [](Node& node, Text text) { node.setScale(parse<Vec2>(text)); }},
        {"rotation", "0", [](Node& node, Text text) { node.setRotation(parse<float>(text)); }},
        {"order", "",
         [](Node& node, Text text) {
             // Empty text is the default here and means no order of its own, so it must not reach
             // the number parser.
             text.empty() ? node.clearSortingOrder() : node.setSortingOrder(parse<int>(text));
         }},
        {"clipChildren", "false", [](Node& node, Text text) { node.setClipsChildren(parse<bool>(text)); }},
        {"tag", "", [](Node& node, Text text) { node.setTag(text); }},
        {"solid", "false", [](Node& node, Text text) { node.setSolid(parse<bool>(text)); }},
        {"drawnWhenClear", "false", [](Node& node, Text text) { node.setDrawnWhenClear(parse<bool>(text)); }},
        {"hitPadding", "0", [](Node& node, Text text) { node.looks.hitPadding = parse<float>(text); }},
        {"input", "normal", [](Node& node, Text text) { node.setInputMode(parseInput(text)); }},
    };
    const auto* found = std::ranges::find(attributes, name, &Attribute::name);
    return found == std::end(attributes) ? nullptr : found;
}

void NodeProperties::setLength(Node& node, int axis, const std::string& text) {
    Node::Frame& frame = node.frame;
    // Filling may have left the anchors at 0 and 1. Unless they are brought together again, a
    // width of 40 under a parent of 200 would come out as 240.
    if (frame.sizing[axis] == Sizing::Fill) frame.anchorMin[axis] = frame.anchorMax[axis] = frame.dock[axis];
    frame.sizing[axis] = text == "fit" ? Sizing::Fit : text == "fill" ? Sizing::Fill : Sizing::Fixed;
    if (frame.sizing[axis] == Sizing::Fixed) frame.sizeDelta[axis] = parse<float>(text);
}

// Outside a row or column, filling is a matter of anchors.
void NodeProperties::stretchWhereFilling(Node& node) {
    Node::Frame& frame = node.frame;
    const Vec2 marginBefore(frame.margin.left, frame.margin.bottom);
    for (const int axis : {0, 1}) {
        if (frame.sizing[axis] != Sizing::Fill) continue;
        frame.anchorMin[axis] = 0;
        frame.anchorMax[axis] = 1;
        frame.dock[axis] = frame.pivot[axis];
        // Margins of 10 left and 30 right with dock 0.5 give delta -40 and position 10 - 20 = -10.
        // Under a parent of 200 the node is then 160 wide and spans 10 to 170.
        frame.sizeDelta[axis] = -frame.margin.total()[axis];
        frame.position[axis] = marginBefore[axis] + frame.sizeDelta[axis] * frame.dock[axis];
    }
}

std::optional<int> NodeProperties::findTaker(const Node& node, std::string_view name) {
    // The node's own attributes go first, so a component field of the same name is out of reach
    // through this lookup. The index returned holds only while the component list keeps its order.
    if (findAttribute(name)) return ofNode;
    for (int i = 0; i < std::ssize(node.ownComponents); ++i) {
        if (node.ownComponents[i]->type().schema().find(name)) return i;
    }
    return std::nullopt;
}

void NodeProperties::set(Node& node, int component, const std::string& name, const std::string& text) {
    if (component == ofNode) {
        // The name has to be one that findAttribute knows, as the result is used unchecked;
        // findTaker gives ofNode only for such names.
        findAttribute(name)->set(node, text);
        // These setters mostly write straight into the frame and tell nobody, so the steps below
        // do it for them. A new attribute that affects placement belongs in this list as well.
        constexpr std::array placing{"width",  "height",   "anchor",    "pivot",    "at",
                                     "margin", "minWidth", "minHeight", "maxWidth", "maxHeight"};
        if (!lists::contains(placing, name)) return;
        // Needed after any placing attribute, since the stretched frame is derived from margin and
        // pivot and would otherwise keep their old values.
        stretchWhereFilling(node);
        node.slot = Vec2(NAN);
        return node.invalidateLayout();
    }

    Component& target = *node.ownComponents.at(component);
    // A leading @ marks a key: "@ok" sets the key "ok", while "ok" is shown as it stands. This has
    // to come before the schema lookup, which would write the field directly.
    if (auto* label = dynamic_cast<Text*>(&target); label && name == "text") {
        return text.starts_with('@') ? label->setKey(text.substr(1)) : label->setText(text);
    }
    if (name == "enabled") return target.setEnabled(parse<bool>(text));
    const FieldInfo& field = checked::require(target.type().schema().find(name), "the field");
    // The word null clears a field rather than being stored as text. Casting to void* yields the
    // address of the complete object, whichever base the reference has, and the field is located
    // from there.
    field.type->read(text == "null" ? *json::makeNull() : *asJson(text, field.type->isList),
                     field.in(dynamic_cast<void*>(&target)));
    target.onFieldsChanged();
}

std::string NodeProperties::get(const Node& node, int component, const std::string& name) {
    if (component == ofNode) return findAttribute(name)->usual;
    Component& source = *node.ownComponents.at(component);
    const FieldInfo& field = checked::require(source.type().schema().find(name), "the field");
    const auto value = json::makeNull();
    field.type->write(*value, field.in(dynamic_cast<void*>(&source)));
    // Lists come back joined by spaces, matching the way asJson splits them.
    if (!json::isArray(*value)) return json::isNull(*value) ? "null" : json::asString(*value);
    std::vector<std::string> parts;
    readJson(*value, parts);
    return strings::join(parts, " ");
}

// The state that was switched on last wins where several name the same attribute.
void Node::applyStates(std::string_view state, bool on, bool alone) {
    if (variants) {
        std::vector<std::string> next = alone ? std::vector<std::string>() : statesOn;
        // Erasing before appending moves a state that is already on to the end, where it outranks
        // the others.
        std::erase(next, state);
        if (on) next.emplace_back(state);
        const std::vector<std::string> before = std::exchange(statesOn, next);
        for (const auto& property : variants->properties) {
            // Searches from the newest state back. With usual "1", hover "0.8" and pressed "0.5",
            // hovering and then pressing gives "0.5", and releasing falls back to "0.8".
            const auto valueIn = [&](const std::vector<std::string>& states) {
                const auto last = std::find_if(states.rbegin(), states.rend(),
                                               [&](const auto& it) { return property.byState.contains(it); });
                return last == states.rend() ? &property.usual : property.byState.find(*last);
            };
            // Pointers to the entries are compared, not their texts. While the same entry applies
            // nothing is set, so a value changed by other code meanwhile stays.
            if (valueIn(before) != valueIn(next))
                NodeProperties::set(*this, property.component, property.name, *valueIn(next));
        }
    }
    // Nodes without variants still pass the state down. Index and size are read afresh each time,
    // since setting attributes can run component code that alters the children.
    for (size_t i = 0; i < ownChildren.size(); ++i) ownChildren[i]->applyStates(state, on, alone);
}
