/*
 * Turns a markup document into a prototype tree of nodes and copies that tree for each use.
 * Template::parse names the root, lets a local Kit learn and expand pieces, and hands the markup
 * to a TemplateBuilder. The builder works in passes: it makes the nodes with their components,
 * reads attributes, binds handles, reads the gathered lists and reports what is still unbound.
 * While a builder lives, a static pointer leads to it, and the readers at the end use that to turn
 * names into components and handlers. Template::instantiate clones the finished tree, after
 * telling the painter of its large pictures.
 */
#include "platform/scene/Template.h"

#include "platform/animation/Animator.h"
#include "platform/animation/Particles.h"
#include "platform/core/PerRun.h"
#include "platform/render/Painter.h"
#include "platform/scene/Kit.h"
#include "platform/scene/NodeProperties.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

// Turns written-out markup into a tree of nodes. All nodes exist before any attribute is read, so that an attribute
// can name a node further down.
class TemplateBuilder {
public:
    // Builders stack: a new one remembers the one at work and the destructor puts it back, so they
    // must end in the reverse order of their making.
    TemplateBuilder() : outer(std::exchange(current, this)) {}
    ~TemplateBuilder() { current = outer; }

    // The passes depend on their order. Binding skips handles that an attribute has already
    // filled, and a list is read after both Item children and binds have added to it. The markup
    // must outlive the call and its children must not move, as `written` points into it.
    std::unique_ptr<Node> build(Markup& markup) {
        std::unique_ptr<Node> root = makeNode(markup, nullptr);
        for (const Written& it : written) at(it, [&] { readAttributes(*it.node, *it.markup); });
        for (size_t i = 0; i < written.size(); ++i) at(written[i], [&] { bind(i); });
        for (const auto& [key, list] : lists) at(list.place, [&] { list.field->type->read(*list.values, key); });
        for (const Written& it : written) reportUnbound(it);
        return root;
    }

    static TemplateBuilder& active() { return checked::require(current, "a template to look the name up in"); }

    // The handle keeps the component as well as the pointer that the cast gave, since the address
    // of a base or interface within an object can differ from that of its Component part.
    AnyRef findTarget(const std::string& link, std::string_view targetClass) const {
        Node& node = findNode(link);
        if (targetClass == nameOf<Node>()) return Ref<Node>(&node);
        const ComponentType* type = ComponentType::find(targetClass);
        if (!type) checked::fail(fmt::format("{0} cannot be bound without COMPONENT({0})", targetClass));
        for (Component* component : node.componentsBelow([](Component*) { return true; }, true)) {
            if (void* typed = type->cast(component)) return {component, typed};
        }
        checked::fail(fmt::format("\"{}\" has no {}", node.name(), targetClass));
    }

    // Searches from the node being read outwards. A field of the right name but another handler
    // type does not end the search, so a component further out can still match. Types are compared
    // by address, which needs one FieldType object for each type.
    Component& findHandlerOwner(const std::string& method, const FieldType& handlerType) const {
        for (Node* node = reading; node; node = node->above) {
            for (const auto& component : node->ownComponents) {
                const FieldInfo* field = component->type().schema().find(method);
                if (field && field->type == &handlerType) return *component;
            }
        }
        checked::fail(fmt::format("no enclosing component has a HANDLER({}) with fitting parameters", method));
    }

private:
    struct Written {
        Node* node;
        Markup* markup;
        std::string binds;
    };
    // The entries gathered for a list field, which is read once all are known.
    struct List {
        // Used for lookups and for reporting problems: the node is the one that owns the list, the
        // markup is that of the first entry.
        Written place;
        const FieldInfo* field;
        std::shared_ptr<Json> values;
    };

    // Sets the node from which names are looked up during the work, and hands the text of an
    // exception to the markup concerned, so that the code further down need not know its place in
    // the document.
    void at(const Written& place, auto&& work) {
        reading = place.node;
        try {
            work();
        } catch (const std::exception& problem) {
            place.markup->fail(problem.what());
        }
    }

    static const ComponentType& typeNamed(const std::string& name, const Markup& markup) {
        const ComponentType* type = ComponentType::find(name);
        // A type that is known but has no way to create it is refused too.
        if (!type || !type->create) markup.fail(fmt::format("\"{}\" is neither a piece nor a COMPONENT", name));
        return *type;
    }

    // Gives the slot of the component of that type, attaching one if there is none, so naming a
    // class twice yields one component. The index is taken before attaching: with two others
    // present, the search ends at 2, which is the slot that the new one gets. This relies on
    // attach adding at the end.
    static int indexOf(Node& node, const ComponentType& type) {
        const auto found = std::ranges::find(node.ownComponents, &type, [](const auto& it) { return &it->type(); });
        const auto index = static_cast<int>(found - node.ownComponents.begin());
        if (found == node.ownComponents.end()) node.attach(type);
        return index;
    }

    std::unique_ptr<Node> makeNode(Markup& markup, Node* parent) {
        // Both are taken out of the markup, since what remains there is later read as properties.
        const std::string binds = markup.take("bind");
        std::string name = markup.take("name");
        // A node without a name is called after its first bind: "Panel.title other" gives "title".
        // Without a bind it is called after its tag.
        if (name.empty() && !strings::isBlank(binds)) name = strings::split(strings::words(binds).front(), '.').back();
        std::unique_ptr<Node> node(new Node(name.empty() ? markup.tag : name));
        node->above = parent;
        // Entered before its children, so a node's index is its place in the document, counted
        // from 0. The "&" links made in tryBind rest on this index.
        written.push_back({node.get(), &markup, binds});

        // Components come before the choice of size, which asks for them, and before the children,
        // whose own sizes depend on whether this node is a group.
        attachComponents(*node, markup);
        chooseUsualSize(*node, markup);
        for (Markup& child : markup.children) {
            const bool isNode = child.tag != "Add" && child.tag != "Item" && child.tag != "Clip" && child.tag != "Slot";
            if (isNode) node->ownChildren.push_back(makeNode(child, node.get()));
        }
        return node;
    }

    static void attachComponents(Node& node, Markup& markup) {
        if (markup.tag != "Node" && markup.tag != "Screen") node.attach(typeNamed(markup.tag, markup));
        for (const std::string& name : strings::words(markup.take("class"))) indexOf(node, typeNamed(name, markup));
        for (const Markup& child : markup.children) {
            // The class is read but left in place here, because readAttributes takes it from the
            // same child later.
            if (child.tag == "Add") indexOf(node, typeNamed(child.attributes.valueOr("class"), child));
            if (child.tag == "Clip") animatorOf(node).addClip(Kit::readClip(child));
        }
        // Components that an attribute implies are added last, so that one named outright that
        // already takes "picture" or "clip" keeps the attribute. The part before the dot counts,
        // so "picture.pressed" brings an Image as well.
        for (const auto& [attribute, value] : markup.attributes) {
            const std::string name = strings::split(attribute, '.').front();
            if (name == "picture" && !NodeProperties::findTaker(node, name)) node.attach(ComponentType::of<Image>());
            if (name == "clip" && !NodeProperties::findTaker(node, name)) animatorOf(node);
        }
    }

    static Animator& animatorOf(Node& node) {
        const Ref<Animator> present = node.get<Animator>();
        return present ? *present : static_cast<Animator&>(node.attach(ComponentType::of<Animator>()));
    }

    // A root, and a plain container that is placed nowhere in particular, covers its parent. All else fits its content.
    static void chooseUsualSize(const Node& node, Markup& markup) {
        auto& attributes = markup.attributes;
        const bool hasContent = node.group || node.get<Image>() || node.get<Text>() || node.get<Particles>();
        const bool inGroup = node.above && node.above->group && !attributes.contains("float");
        // One written measure is enough to count as placed: an empty container with just a width
        // gets "fit" for its height, not "fill".
        const bool placed = attributes.contains("anchor") || attributes.contains("at") ||
                            attributes.contains("width") || attributes.contains("height");
        const char* usual = hasContent || inGroup || placed ? "fit" : "fill";
        // A measure that the markup gives is kept, as tryAdd fills in missing ones only.
        attributes.tryAdd("width", usual);
        attributes.tryAdd("height", usual);
    }

    void readAttributes(Node& node, Markup& markup) {
        StateVariants variants;
        // The anchor also docks the node, which a pivot then overrules.
        if (markup.attributes.contains("pivot")) markup.attributes.set("pivot", markup.take("pivot"));
        readInto(node, markup, std::nullopt, variants);
        for (Markup& child : markup.children) {
            // The attributes of an Add go to its own component, without a search for a taker, so
            // they can reach a property that another component on the node would otherwise take.
            if (child.tag == "Add")
                readInto(node, child, indexOf(node, typeNamed(child.take("class"), child)), variants);
            if (child.tag == "Item") addItem({&node, &child, {}});
        }
        // Setting every state's value once makes an unreadable one fail while the template is
        // built, not when the state is first entered. The usual value goes last, so the node is
        // left in its usual look.
        for (const auto& property : variants.properties) {
            for (const auto& [state, value] : property.byState)
                NodeProperties::set(node, property.component, property.name, value);
            NodeProperties::set(node, property.component, property.name, property.usual);
            // Setting the anchor again has docked the node anew, so the written pivot has to
            // overrule it once more.
            if (property.name == "anchor" && markup.attributes.contains("pivot")) node.frame.dock = node.frame.pivot;
        }
        if (!variants.properties.empty()) node.variants = std::make_shared<StateVariants>(std::move(variants));

        const std::string clip = markup.attributes.valueOr("clip");
        // This can be checked here because the clips were added when the components were attached.
        if (const auto animator = node.get<Animator>(); animator && !clip.empty() && !animator->findClip(clip)) {
            checked::fail(fmt::format("there is no clip \"{}\"", clip));
        }
    }

    // An attribute with a dot is a variant: "color.pressed" holds the value of "color" in the
    // state "pressed". Variants are gathered by component and property and set later by
    // readAttributes, while plain attributes are set at once.
    static void readInto(Node& node, const Markup& markup, std::optional<int> onlyComponent, StateVariants& variants) {
        for (const auto& [attribute, value] : markup.attributes) {
            const auto parts = strings::split(attribute, '.');
            const std::string& name = parts.front();
            const auto taker = onlyComponent ? onlyComponent : NodeProperties::findTaker(node, name);
            if (!taker) checked::fail(fmt::format("unknown attribute \"{}\"", name));
            try {
                if (parts.size() == 1) {
                    NodeProperties::set(node, *taker, name, value);
                    continue;
                }
                auto& properties = variants.properties;
                auto property = std::ranges::find_if(
                    properties, [&](const auto& it) { return it.component == *taker && it.name == name; });
                if (property == properties.end()) {
                    // The usual value is looked up in the markup first, as the plain attribute may
                    // be written after its variant and not be set yet. Without one, the property's
                    // present value serves.
                    const std::string usual = markup.attributes.valueOr(name, NodeProperties::get(node, *taker, name));
                    property = properties.insert(property, {*taker, name, usual, {}});
                }
                property->byState.set(parts.back(), value);
            } catch (const std::exception& problem) {
                checked::fail(fmt::format("{}: {}", attribute, problem.what()));
            }
        }
    }

    // Lists are keyed by the address of the field within the whole object, so entries from Item
    // children and from bound nodes elsewhere in the tree end up in one array.
    Json& addEntry(const Written& place, Component& component, const FieldInfo& field) {
        List& list = lists.getOrAdd(field.in(dynamic_cast<void*>(&component)));
        if (!list.values) {
            // The node is the component's own, not that of the entry, so names within the entries
            // are looked up from where the list lives.
            list = {{component.node().get(), place.markup, {}}, &field, json::makeNull()};
            json::setArray(*list.values);
        }
        return json::addElement(*list.values);
    }

    void addItem(const Written& item) {
        // Taking "of" out leaves just the entry's own data in the attributes.
        const std::string name = item.markup->take("of");
        const auto taker = NodeProperties::findTaker(*item.node, name);
        if (!taker || *taker == NodeProperties::ofNode) checked::fail(fmt::format("there is no list \"{}\"", name));
        Component& component = *item.node->ownComponents[*taker];
        Json& entry = addEntry(item, component, *component.type().schema().find(name));
        const auto& attributes = item.markup->attributes;
        // A lone "value" is written as the entry itself; with any other attribute beside it, all
        // of them are written together under their names.
        attributes.size() == 1 && attributes.contains("value") ? writeJson(entry, attributes.at("value"))
                                                               : writeJson(entry, attributes);
    }

    void bind(size_t index) {
        for (const std::string& target : strings::words(written[index].binds)) {
            if (!tryBind(index, target))
                checked::fail(fmt::format("no enclosing component has a free handle field \"{}\"", target));
        }
    }

    // Looks for a field of that name on the node itself, then on those above. "Panel.title"
    // accepts only components of class Panel. A handle that is already set is passed over, so a
    // second node bound to the same name goes to the next free field further out.
    bool tryBind(size_t index, const std::string& target) {
        const auto parts = strings::split(target, '.');
        const std::string link = fmt::format("&{}", index);
        for (Node* node = written[index].node; node; node = node->above) {
            for (const auto& component : node->ownComponents) {
                const FieldInfo* field = component->type().schema().find(parts.back());
                if (!field || (parts.size() > 1 && component->className() != parts.front())) continue;
                void* const value = field->in(dynamic_cast<void*>(component.get()));
                if (field->type->isList) {
                    // A list takes any number of binds. The link is only noted here and resolved
                    // when the list is read.
                    json::setString(addEntry(written[index], *component, *field), link);
                    return true;
                }
                // isRef must be tested first, as the cast holds only for fields that are handles.
                if (!field->type->isRef || *static_cast<AnyRef*>(value)) continue;
                field->type->read(*toJson(link), value);
                return true;
            }
        }
        return false;
    }

    // "&3" is the fourth node written; "#name" is the nearest node of that name, looking ever wider.
    Node& findNode(const std::string& link) const {
        if (link.starts_with('&')) return *written.at(strings::toInt(link.substr(1))).node;
        // The test counts as 0 or 1, so a leading "#" is dropped and a name without one is used
        // whole.
        const std::string name = link.substr(link.starts_with('#'));
        for (Node* around = reading; around; around = around->above) {
            if (around->name() == name) return *around;
            // A name with a slash is a path from the node at hand; a plain name may lie at any
            // depth below it.
            if (const Ref<Node> found = strings::contains(name, "/") ? around->find(name) : around->findBelow(name))
                return *found;
        }
        checked::fail(fmt::format("there is no node \"{}\"", name));
    }

    // A needed handle left empty is logged and does not stop the build. This has to run after
    // binds and lists, which may still fill it.
    static void reportUnbound(const Written& place) {
        for (const auto& component : place.node->ownComponents) {
            for (const FieldInfo& field : component->type().schema().fields()) {
                if (!field.type->isNeededRef || *static_cast<AnyRef*>(field.in(dynamic_cast<void*>(component.get()))))
                    continue;
                Log::failure("{}: {}::{} is not bound", place.markup->origin, component->className(), field.name);
            }
        }
    }

    static inline TemplateBuilder* current = nullptr;
    TemplateBuilder* outer;
    std::vector<Written> written;
    OrderedMap<void*, List> lists;
    Node* reading = nullptr;
};

TemplatePtr Template::parse(std::string_view xml) {
    Markup markup = Markup::parse(xml);
    auto result = std::make_shared<Template>();
    result->file = markup.take("source");

    const std::string place = markup.take("resource") + markup.take("address");
    const auto classes = strings::words(markup.attributes.valueOr("class"));
    // A written name wins. Otherwise it is the last part of the resource or address, so
    // "ui/shop/Panel" gives "Panel", or the first class if there is neither.
    markup.attributes.tryAdd("name",
                             place.empty() && !classes.empty() ? classes.front() : strings::split(place, '/').back());

    Kit kit(&Kit::shared());
    // Children that the kit learns are definitions and leave the tree. One for which learn returns
    // false stays, so learn must not have moved from it. This comes before expand, so a piece can
    // be used by the template that defines it.
    std::erase_if(markup.children, [&](Markup& child) { return kit.learn(std::move(child)); });
    // `as` makes the root itself a piece or a component.
    if (const std::string tag = markup.take("as"); !tag.empty()) markup.tag = tag;
    markup = kit.expand(std::move(markup));
    // The builder lives until the end of this statement, and with it the lookups through
    // TemplateBuilder::active.
    result->root = TemplateBuilder().build(markup);
    return result;
}

namespace {
PerRun<std::set<std::string>> shownSources;
}

Ref<Node> Template::instantiate(const Ref<Node>& parent) const {
    shownSources->insert(file);
    // Its large pictures are prepared at once, while the copy is made and laid out, instead of once the frame that
    // draws them asks for them.
    if (Painter* const painter = Painter::active()) {
        for (const auto& [sprite, drawnSize] : largePictures()) painter->prepareSoon(*sprite, drawnSize);
    }
    // The template's own tree is left as it is, so it can be copied any number of times.
    return root->clone(parent);
}

// Worked out on the first call and kept, so later changes to the tree do not show in it. A texture
// used by several images is listed once, with the size of the first.
const std::vector<Template::LargePicture>& Template::largePictures() const {
    if (large) return *large;
    large.emplace();
    for (const Ref<Image>& image : root->getAllInChildren<Image>()) {
        const SpritePtr& sprite = image->sprite();
        if (!sprite || !sprite->texture || !Painter::decodesLong(*sprite->texture) ||
            std::ranges::any_of(*large,
                                [&](const LargePicture& made) { return made.sprite->texture == sprite->texture; }))
            continue;
        const Ref<Node> part = image->node();
        const Vec2 native = sprite->nativeSize(), size = part->size();
        // The native size stands in wherever the part's size is not fixed in both directions, as
        // it is then not known before layout.
        Vec2 drawn = native;
        if (part->sizing(0) == Sizing::Fixed && part->sizing(1) == Sizing::Fixed && size.x > 0 && size.y > 0 &&
            native.x > 0 && native.y > 0) {
            // As the image fits it into its part.
            const Vec2 room = size / native;
            // A picture of 400 by 200 in a part of 200 by 200 has room 0.5 by 1: Stretch draws it
            // at 200 by 200, Cover at 400 by 200, and any other fit at 200 by 100.
            drawn = image->fitMode() == ImageFit::Stretch ? size
                    : image->fitMode() == ImageFit::Cover ? native * std::max(room.x, room.y)
                                                          : native * std::min(room.x, room.y);
        }
        large->push_back({sprite, drawn});
    }
    return *large;
}

const std::set<std::string>& Template::sourcesShown() {
    return *shownSources;
}

void readTemplateLink(const Json& source, AnyRef& handle, std::string_view targetClass) {
    // A null link clears the handle without needing a builder; any other can be read only while a
    // template is being built.
    handle =
        json::isNull(source) ? AnyRef() : TemplateBuilder::active().findTarget(json::asString(source), targetClass);
}

void AnyHandlerLink::readFromTemplate(const Json& source, const FieldType& handlerType) {
    method = json::asString(source);
    // Only the Ref part is assigned, so the method name set above stays beside the component that
    // has the handler.
    Ref<Component>::operator=(&TemplateBuilder::active().findHandlerOwner(method, handlerType));
}

void Codec<TemplatePtr>::read(const Json& source, TemplatePtr& value) {
    const std::string path = json::asString(source);
    // The value is assigned before it is checked, so a failed lookup leaves it null when the
    // failure is reported.
    value = Resources::screen(path);
    if (!value) checked::fail(fmt::format("there is no template \"{}\"", path));
}
