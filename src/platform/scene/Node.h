#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/scene/Component.h"

class Graphic;
class LayoutGroup;
struct StateVariants;

constexpr float canvasUnitsPerWorldUnit = 100;

// How a node gets its width or height.
enum class Sizing {
    Fixed,
    // What its text, picture or row needs.
    Fit,
    // What is left in its row or column.
    Fill,
};

// What happens to pointer input that lands on a node or anything under it.
enum class InputMode {
    Normal,
    // It goes to whatever lies behind.
    PassThrough,
    // It is taken, and nothing reacts.
    Swallow,
};

// What clips add to a node. It changes how the node is drawn and nothing else.
struct Pose {
    Vec2 offset{0};
    Vec2 scale{1};
    float rotation = 0;
    float alpha = 1;
};

// A named rectangle in the scene's tree, carrying components. Hold it as `Ref<Node>`.
// Local and canvas positions are in canvas units and world positions in hundreds of them; the last two count from the
// centre of the screen. Sizes and positions are always up to date: reading one finishes any pending layout first.
class Node final : public Object {
public:
    // Without a parent it is a root of the scene.
    static Ref<Node> create(std::string name, const Ref<Node>& parent = nullptr);
    // A copy named "<name>(Clone)" whose inner handles point into the copy. A copy of a hidden node is hidden.
    Ref<Node> clone(const Ref<Node>& parent) const;
    // Takes effect, children and all, at the end of the frame.
    void destroy();
    void destroyNow();
    void destroyChildren();
    bool isDoomed() const { return doomed; }
    ~Node() override;

    const std::string& name() const { return ownName; }
    void setName(std::string name) { ownName = std::move(name); }
    // The names from the root down, joined by "/".
    std::string path() const;
    const std::string& tag() const { return ownTag; }
    void setTag(std::string tag) { ownTag = std::move(tag); }

    bool isActive() const { return active; }
    bool isActiveInHierarchy() const { return live; }
    void setActive(bool on);

    // The tree.

    // Nothing for a root.
    Ref<Node> parent() const;
    // Keeps the node's place and size on screen, or else its local values. It becomes the last child.
    void setParent(const Ref<Node>& parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(ownChildren.size()); }
    Ref<Node> child(int index) const { return ownChildren.at(index).get(); }
    std::vector<Ref<Node>> children() const;
    // By a path such as "btn/_price", hidden nodes included. Nothing when absent.
    Ref<Node> find(std::string_view path) const;
    // The same, but an absent node throws.
    Ref<Node> at(std::string_view path) const;
    // The nearest node of that name at any depth.
    Ref<Node> findBelow(std::string_view name) const;
    // The nodes below it that these paths name, each of a path's names the nearest below the one before it, such as
    // "price/icon": all of them, or nothing where one is absent.
    template <size_t count>
    std::optional<std::array<Ref<Node>, count>> findAllBelow(const std::string_view (&paths)[count]) const {
        std::array<Ref<Node>, count> found;
        for (size_t path = 0; path < count; ++path) {
            if (!(found[path] = findPathBelow(paths[path]))) return std::nullopt;
        }
        return found;
    }
    bool isInside(const Ref<Node>& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void moveToFirst() { setSiblingIndex(0); }
    void moveToLast();

    // Components.

    template <class T>
    Ref<T> add() {
        return static_cast<T*>(add(ComponentType::of<T>()).get());
    }
    Ref<Component> add(const ComponentType& type);
    template <class T>
    Ref<T> get() const {
        return dynamic_cast<T*>(firstComponent(isA<T>));
    }
    template <class T>
    Ref<T> getOrAdd() {
        const Ref<T> found = get<T>();
        return found ? found : add<T>();
    }
    // The component of the node at the path; an absent node throws.
    template <class T>
    Ref<T> get(std::string_view path) const {
        return at(path)->get<T>();
    }
    // The searches below begin with this node itself.
    template <class T>
    Ref<T> getInParents() const {
        return dynamic_cast<T*>(firstComponentUpwards(isA<T>));
    }
    template <class T>
    Ref<T> getInChildren(bool includeInactive = false) const {
        const auto found = componentsBelow(isA<T>, includeInactive);
        return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
    }
    template <class T>
    std::vector<Ref<T>> getAllInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> result;
        for (Component* found : componentsBelow(isA<T>, includeInactive)) result.emplace_back(dynamic_cast<T*>(found));
        return result;
    }
    std::vector<Ref<Component>> components() const;

    // The rectangle. Anchors and the pivot are fractions of the parent and of the node, from the bottom left.

    Vec2 anchorMin() const { return frame.anchorMin; }
    Vec2 anchorMax() const { return frame.anchorMax; }
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return frame.pivot; }
    void setPivot(Vec2 pivot);
    // Covers the parent, less the insets.
    void stretch(const Insets& insets = {});
    // How far the lower left and upper right corners lie from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsets(Vec2 min, Vec2 max);
    // The size beyond what the anchors span.
    Vec2 sizeDelta() const;
    void setSizeDelta(Vec2 delta);
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    // These make the dimension `Fixed`.
    void setSize(Vec2 size);
    void setWidth(float width);
    void setHeight(float height);
    Sizing sizing(int axis) const { return frame.sizing[axis]; }
    void setSizing(Sizing width, Sizing height);
    // Around the pivot.
    Rect localRect() const;
    Rect canvasRect() const;

    // The place.

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    // Of the pivot, from the parent's pivot.
    Vec2 localPosition() const;
    void setLocalPosition(Vec2 position);
    void setLocalX(float x) { setLocalPosition({x, localPosition().y}); }
    void setLocalY(float y) { setLocalPosition({localPosition().x, y}); }
    Vec2 canvasPosition() const { return toCanvas({0, 0}); }
    void setCanvasPosition(Vec2 position);
    Vec2 worldPosition() const { return canvasPosition() / canvasUnitsPerWorldUnit; }
    void setWorldPosition(Vec2 position) { setCanvasPosition(position * canvasUnitsPerWorldUnit); }
    Vec2 toCanvas(Vec2 localPoint) const { return canvasTransform().apply(localPoint); }
    Vec2 toLocal(Vec2 canvasPoint) const { return canvasTransform().inverse().apply(canvasPoint); }
    Affine canvasTransform() const;
    // Only breaks ties in hit priority.
    float localZ() const { return frame.z; }
    void setLocalZ(float z) { frame.z = z; }
    Vec2 scale() const { return frame.scale; }
    void setScale(Vec2 scale);
    void setScale(float scale) { setScale(Vec2(scale)); }
    // Degrees, anticlockwise.
    float rotation() const { return frame.rotation; }
    void setRotation(float degrees);

    // Drawing.

    // Fades the node with everything under it.
    float alpha() const { return looks.alpha; }
    void setAlpha(float alpha);
    // Draws and hit-tests the node and its children at this order instead of with its parents, whose clip it leaves.
    void setSortingOrder(int order);
    void clearSortingOrder();
    std::optional<int> sortingOrder() const { return looks.order; }
    void setClipsChildren(bool clips);
    bool clipsChildren() const { return looks.clips; }
    // A node that moves and fades as a whole, such as a dialog's panel, may be drawn with everything under it as one
    // picture kept between frames: while it moves, the picture is moved, and what changes around it does not draw it
    // again. It looks the same.
    void setMovesWhole(bool whole) { looks.movesWhole = whole; }
    bool movesWhole() const { return looks.movesWhole; }
    // A node drawn even while wholly faded, such as the shade behind a dialog in the frame in which it begins to fade
    // in: it still covers the canvas then, so that what the dialog shows over it from its first frame on, such as
    // rays turning behind it, is drawn over the picture kept of what lies under the shade, not into that picture, from
    // where the next frame would have to draw it out again. Drawn so, it shows nothing.
    void setDrawnWhenClear(bool drawn) { looks.drawnWhenClear = drawn; }
    const Pose& pose() const { return ownPose; }
    void setPose(const Pose& pose);

    // Switches a named state of the template (`color.locked="..."`) on or off, here and on everything below.
    void setState(std::string_view state, bool on = true);
    // Switches this state on and every other off. An empty name leaves none on.
    void setOnlyState(std::string_view state);

    // Input. A node is hit when it is solid or has a running press, drag or wheel handler.

    void setSolid(bool solid) { looks.solid = solid; }
    // Off, the node itself is never hit; its children still are.
    void setHittable(bool hittable) { looks.hittable = hittable; }
    bool isHittable() const { return looks.hittable; }
    // How far beyond its box a tap still reaches it.
    float hitPadding() const { return looks.hitPadding; }
    void setInputMode(InputMode mode) { looks.input = mode; }
    InputMode inputMode() const { return looks.input; }

    // Layout.

    // A floating node is left alone by its parent's row, column or grid.
    void setFloating(bool floating);
    // To be called by a component whose `preferredSize` has changed.
    void invalidateLayout();

private:
    // One of the paths of `findAllBelow`.
    Ref<Node> findPathBelow(std::string_view path) const;

    friend class Component;
    friend class Graphic;
    friend class Layout;
    friend class NodeProperties;
    friend class Scene;
    friend class SceneWalk;
    friend class TemplateBuilder;

    using Test = bool (*)(Component*);
    template <class T>
    static bool isA(Component* component) {
        return dynamic_cast<T*>(component) != nullptr;
    }

    struct Frame {
        Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
        // The point of the node that `position` places. It differs from the pivot for a node docked by its edge.
        Vec2 dock{0.5f};
        Vec2 position{0}, sizeDelta{0}, scale{1};
        float rotation = 0, z = 0;
        Sizing sizing[2] = {Sizing::Fixed, Sizing::Fixed};
        Vec2 minSize{0}, maxSize{1e9f};
        Insets margin;
        bool floating = false;
    };
    struct Looks {
        float alpha = 1;
        std::optional<int> order;
        bool clips = false, solid = false, hittable = true, movesWhole = false, drawnWhenClear = false;
        float hitPadding = 0;
        InputMode input = InputMode::Normal;
    };

    explicit Node(std::string name);
    Component* firstComponent(Test test) const;
    Component* firstComponentUpwards(Test test) const;
    std::vector<Component*> componentsBelow(Test test, bool includeInactive) const;
    Component& attach(const ComponentType& type);
    Node& adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> detach();
    void sortComponents();
    void applyStates(std::string_view state, bool on, bool alone);
    // The geometry as it stands, without finishing the layout.
    Vec2 rawSize() const;
    Vec2 rawPosition(Vec2 size, Vec2 parentSize) const;
    // The canvas transform, with the node's size as it stands given back beside it.
    Affine rawCanvasTransform(Vec2& size) const;
    void resized();
    std::unique_ptr<Node> copyTree(std::unordered_map<const Object*, const Object*>& twins) const;
    void forEachComponent(const std::function<void(Component&)>& visit) const;

    std::string ownName;
    std::string ownTag;

    // What walking the scene reads of every node lies together, so that the walk touches few lines of memory.
    bool active = true;
    bool live = false;
    bool doomed = false;
    bool dying = false;
    bool layoutQueued = false;
    Looks looks;
    Pose ownPose;
    std::vector<std::unique_ptr<Node>> ownChildren;
    // The components by their use, so that drawing, layout and hit tests need not search.
    std::vector<Graphic*> graphics;
    Frame frame;

    Node* above = nullptr;
    std::vector<std::unique_ptr<Component>> ownComponents;
    LayoutGroup* group = nullptr;
    std::shared_ptr<const StateVariants> variants;
    std::vector<std::string> statesOn;

    // Where its row or column last put it, and in which frame.
    Vec2 slot{std::numeric_limits<float>::quiet_NaN()};
    int slotFrame = -1;
    int hitOrder = 0;
};
