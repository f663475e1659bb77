/*
 * Keeps the scene's tree: creating, copying, moving, searching and removing nodes and their
 * components. Each node owns its children and components through unique pointers and points back
 * to its parent with a plain one, and roots hang below `Scene::top()`. Moving a node is `detach()`
 * followed by `adopt()`. Changes are reported to `Scene`, or to the layout through
 * `invalidateLayout()`.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <numbers>
#include <ranges>

#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

namespace {

using Twins = std::unordered_map<const Object*, const Object*>;

// Turns the handles that point into a copied tree toward the copy.
struct Retargeter final : FieldType::RefVisitor {
    explicit Retargeter(const Twins& twins) : twins(twins) {}

    void visit(AnyRef& handle, std::string_view) override {
        // Handles to objects outside the copied tree have no twin and go on pointing where they
        // did.
        const auto found = twins.find(handle.object());
        if (found != twins.end()) handle.retarget(*found->second);
    }

    const Twins& twins;
};

Node& orTop(const Ref<Node>& parent) {
    return parent.identity() ? *parent : Scene::top();
}

}  // namespace

Node::Node(std::string name) : ownName(std::move(name)) {}

Node::~Node() = default;

Ref<Node> Node::create(std::string name, const Ref<Node>& parent) {
    Node& node = orTop(parent).adopt(std::unique_ptr<Node>(new Node(std::move(name))));
    Scene::refresh(node);
    return &node;
}

// Copies in two passes, because a handle may point to a node that is copied later: first the whole
// tree is built and `twins` filled, then the handles are turned. The copy joins the scene only
// after that.
Ref<Node> Node::clone(const Ref<Node>& parent) const {
    Twins twins;
    std::unique_ptr<Node> copy = copyTree(twins);
    Retargeter retargeter(twins);
    copy->forEachComponent([&](Component& component) {
        // A `dynamic_cast` to `void*` gives the address of the complete object, whichever base the
        // component is held by.
        component.type().schema().visitRefs(dynamic_cast<void*>(&component), retargeter);
    });
    copy->ownName += "(Clone)";

    const Ref<Node> placed = &orTop(parent).adopt(std::move(copy));
    Scene::refresh(*placed);
    return placed;
}

// Builds the copy outside the scene and notes each original with its twin. The variants are shared
// with the original rather than copied, and the pose starts afresh.
std::unique_ptr<Node> Node::copyTree(Twins& twins) const {
    std::unique_ptr<Node> copy(new Node(ownName));
    twins.emplace(this, copy.get());
    copy->ownTag = ownTag;
    copy->frame = frame;
    copy->looks = looks;
    copy->variants = variants;
    copy->statesOn = statesOn;
    copy->active = active;
    for (const auto& component : ownComponents) {
        Component& twin = copy->attach(component->type());
        component->type().schema().copy(dynamic_cast<void*>(&twin), dynamic_cast<void*>(component.get()));
        twins.emplace(component.get(), &twin);
    }
    for (const auto& child : ownChildren) {
        // Children already marked for destruction are not copied. The parent is set by hand, as
        // `adopt()` would also ask for layout.
        if (!child->doomed) copy->ownChildren.emplace_back(child->copyTree(twins))->above = copy.get();
    }
    return copy;
}

void Node::destroy() {
    // The exchange makes a repeated call harmless: the scene is told once.
    if (!std::exchange(doomed, true)) Scene::doom(this);
}

void Node::destroyNow() {
    Scene::remove(*this);
}

void Node::destroyChildren() {
    for (const auto& child : ownChildren) child->destroy();
}

std::string Node::path() const {
    // `parent()` is nothing for a root, so the top node's name does not appear.
    return parent() ? above->path() + "/" + ownName : ownName;
}

void Node::setActive(bool on) {
    if (active == on) return;
    active = on;
    // Showing or hiding a child matters to a parent that arranges its children or takes its size
    // from them. NaN marks the node as having no slot.
    if (above && (above->group || above->frame.sizing[0] == Sizing::Fit || above->frame.sizing[1] == Sizing::Fit)) {
        slot = Vec2(NAN);
        above->invalidateLayout();
    }
    Scene::refresh(*this);
}

Ref<Node> Node::parent() const {
    return above == &Scene::top() ? nullptr : above;
}

void Node::setParent(const Ref<Node>& parent, bool keepWorld) {
    Node& target = orTop(parent);
    if (&target == above) return;
    // Also catches the node itself as the target. Otherwise the subtree would end up owning
    // itself.
    if (target.isInside(this)) throw std::logic_error(ownName + " cannot be put inside itself");

    // Place and size must be measured before the node leaves its old parent, as both depend on it.
    const Affine before = keepWorld ? canvasTransform() : Affine{};
    const Vec2 sizeBefore = rawSize();
    target.adopt(detach());
    if (keepWorld) {
        const Affine local = target.canvasTransform().inverse() * before;
        // The lengths of the axes give the scale: a node at scale 2 on the canvas, put under a
        // parent at 0.5, gets 4. A length has no sign, so mirroring is taken from the old scale.
        const Vec2 scale(length(local.xAxis), length(local.yAxis));
        const Vec2 mirror(std::copysign(1.f, frame.scale.x), std::copysign(1.f, frame.scale.y));
        // A node or parent that is squashed flat says nothing of scale or angle, so those stay.
        if (scale.x > 0 && scale.y > 0) {
            frame.scale = scale * mirror;
            // Multiplying by the mirror takes the flip out of the angle: an unturned node with x
            // scale -1 has the axis (-1, 0), which would otherwise read as 180 degrees.
            frame.rotation =
                std::atan2(local.xAxis.y * mirror.x, local.xAxis.x * mirror.x) * 180 / std::numbers::pi_v<float>;
        }
        if (!Layout::isManaged(*this)) {
            // Makes up for anchors that span a different parent: if a width of 100 became 150, the
            // delta shrinks by 50. A managed node is skipped, as its layout sets size and place.
            frame.sizeDelta += sizeBefore - rawSize();
            setLocalPosition(local.origin);
        }
    }
    Scene::refresh(*this);
}

// Appends the child and takes ownership. The callers follow up with `Scene::refresh()`.
Node& Node::adopt(std::unique_ptr<Node> child) {
    Node& node = *ownChildren.emplace_back(std::move(child));
    node.above = this;
    node.slot = Vec2(NAN);
    node.invalidateLayout();
    return node;
}

// Needs a parent. The node is moved out before its entry is erased, so the erasure does not
// destroy it, and the caller must keep the result.
std::unique_ptr<Node> Node::detach() {
    const auto entry = above->ownChildren.begin() + siblingIndex();
    std::unique_ptr<Node> owned = std::move(*entry);
    above->ownChildren.erase(entry);
    if (above->group) above->invalidateLayout();
    above = nullptr;
    Scene::touch();
    return owned;
}

std::vector<Ref<Node>> Node::children() const {
    std::vector<Ref<Node>> result;
    result.reserve(ownChildren.size());
    for (const auto& child : ownChildren) result.emplace_back(child.get());
    return result;
}

Ref<Node> Node::find(std::string_view path) const {
    const std::string_view first = path.substr(0, path.find('/'));
    for (const auto& child : ownChildren) {
        if (child->ownName != first) continue;
        if (first.size() == path.size()) return child.get();
        // Siblings may share a name, so a failed match goes on to the next: "a/b" is found in the
        // second "a" when the first has no "b".
        if (const Ref<Node> found = child->find(path.substr(first.size() + 1))) return found;
    }
    return nullptr;
}

Ref<Node> Node::at(std::string_view path) const {
    if (const Ref<Node> found = find(path)) return found;
    throw std::runtime_error(fmt::format("there is no node \"{}\" in {}", path, this->path()));
}

Ref<Node> Node::findBelow(std::string_view name) const {
    // The queue grows while it is walked, which makes the search go level by level and so meets
    // the nearest node first.
    std::vector<const Node*> queue{this};
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->ownChildren) {
            if (child->ownName == name) return child.get();
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

Ref<Node> Node::findPathBelow(std::string_view path) const {
    Ref<Node> found;
    const Node* below = this;
    for (const auto name : std::views::split(path, '/')) {
        // Unlike `find()`, this does not try again: if the nearest "price" has no "icon" below it,
        // the result is nothing, even where another "price" has one.
        if (!(found = below->findBelow(std::string_view(name.begin(), name.end())))) return nullptr;
        below = found.get();
    }
    return found;
}

bool Node::isInside(const Ref<Node>& ancestor) const {
    return ancestor == this || (above && above->isInside(ancestor));
}

int Node::siblingIndex() const {
    if (!above) return 0;
    const auto& siblings = above->ownChildren;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::setSiblingIndex(int index) {
    auto& siblings = above->ownChildren;
    const auto from = siblings.begin() + siblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, above->childCount() - 1);
    if (from == to) return;
    // Rotating keeps the others in order: in A B C D, moving A to 2 gives B C A D, and moving D to
    // 1 gives A D B C.
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    if (above->group) above->invalidateLayout();
    Scene::touch();
}

void Node::moveToLast() {
    setSiblingIndex(above->childCount() - 1);
}

Ref<Component> Node::add(const ComponentType& type) {
    const Ref<Component> component = &attach(type);
    if (!graphics.empty() || group) invalidateLayout();
    Scene::create(*component);
    // Tested again through the handle, as the component may be gone once `Scene::create()`
    // returns.
    if (component) Scene::refresh(*component);
    return component;
}

// Builds and registers a component without telling the scene, so that `copyTree()` can use it on a
// tree that is not placed yet.
Component& Node::attach(const ComponentType& type) {
    if (!type.create) throw std::logic_error(fmt::format("{} is abstract", type.name));
    Component& component = *ownComponents.emplace_back(type.create());
    component.owner = this;
    component.ownType = &type;
    sortComponents();
    return component;
}

// Rebuilds the plain pointers from the owned components, so it must run whenever that list
// changes. With several layout groups, the first counts.
void Node::sortComponents() {
    graphics.clear();
    group = nullptr;
    for (const auto& component : ownComponents) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphics.push_back(graphic);
        if (!group) group = dynamic_cast<LayoutGroup*>(component.get());
    }
}

std::vector<Ref<Component>> Node::components() const {
    std::vector<Ref<Component>> result;
    for (const auto& component : ownComponents) result.emplace_back(component.get());
    return result;
}

Component* Node::firstComponent(Test test) const {
    for (const auto& component : ownComponents) {
        if (test(component.get())) return component.get();
    }
    return nullptr;
}

Component* Node::firstComponentUpwards(Test test) const {
    Component* const own = firstComponent(test);
    return own || !above ? own : above->firstComponentUpwards(test);
}

// Lists a node's components before those of its children. A hidden child is skipped with all below
// it, but the starting node counts even when hidden.
std::vector<Component*> Node::componentsBelow(Test test, bool includeInactive) const {
    std::vector<Component*> found;
    for (const auto& component : ownComponents) {
        if (test(component.get())) found.push_back(component.get());
    }
    for (const auto& child : ownChildren) {
        if (!child->active && !includeInactive) continue;
        std::ranges::copy(child->componentsBelow(test, includeInactive), std::back_inserter(found));
    }
    return found;
}

void Node::forEachComponent(const std::function<void(Component&)>& visit) const {
    for (const auto& component : ownComponents) visit(*component);
    for (const auto& child : ownChildren) child->forEachComponent(visit);
}

void Node::setAlpha(float alpha) {
    // Setting the same alpha again does not touch the scene.
    if (std::exchange(looks.alpha, alpha) != alpha) Scene::touch();
}

void Node::setSortingOrder(int order) {
    looks.order = order;
    Scene::touch();
}

void Node::clearSortingOrder() {
    looks.order.reset();
    hitOrder = 0;
    Scene::touch();
}

void Node::setClipsChildren(bool clips) {
    looks.clips = clips;
    Scene::touch();
}

void Node::setPose(const Pose& pose) {
    ownPose = pose;
    Scene::touch();
}

void Node::setState(std::string_view state, bool on) {
    // The last argument is what separates the two setters: true switches off the other states as
    // well.
    applyStates(state, on, false);
}

void Node::setOnlyState(std::string_view state) {
    applyStates(state, true, true);
}
