#include "platform/scene/SceneWalk.h"

#include <algorithm>

#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Layout.h"

const std::vector<PlacedNode>& SceneWalk::visible() {
    walk(true);
    return list;
}

const std::vector<PlacedNode>& SceneWalk::all() {
    walk(false);
    return list;
}

void SceneWalk::walk(bool onlyVisible) {
    Layout::finishPending();
    list.clear();
    skipUnseen = onlyVisible;
    layerCount = 0;

    Node& top = Scene::top();
    // What of a node the walk reads lies from its first field read to its last.
    const auto at = [&top](const void* field) {
        return static_cast<uintptr_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(&top));
    };
    walkedFrom = at(&top.active);
    walkedTo = at(&top.frame.rotation);
    walked.clear();
    const Rect canvas = top.localRect();
    const PlacedNode base{&top, {}, canvas, canvas, 1, InputMode::Normal, &top, 0, 0};
    for (const auto& root : top.ownChildren) visit(*root, base);
    lastWalks[skipUnseen].swap(walked);
    sortByLayer();
}

// Each node is moved once, and only the runs of nodes walked one after another in the same layer are sorted: a layer's
// nodes lie together but where a layer inside it breaks them.
void SceneWalk::sortByLayer() {
    const auto keyOf = [](const PlacedNode& placed) { return std::pair(placed.order, placed.layerIndex); };
    if (std::ranges::is_sorted(list, {}, keyOf)) return;
    runs.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0 && keyOf(list[i]) == keyOf(list[i - 1])) {
            runs.back().end = i + 1;
            continue;
        }
        runs.push_back({list[i].order, list[i].layerIndex, i, i + 1});
    }
    std::ranges::sort(runs);
    sorted.clear();
    for (const Run& run : runs) sorted.insert(sorted.end(), list.begin() + run.first, list.begin() + run.end);
    list.swap(sorted);
}

void SceneWalk::visit(Node& node, const PlacedNode& parent) {
    fetchAhead();
    const std::vector<std::unique_ptr<Node>>& children = node.ownChildren;
    walked.push_back({reinterpret_cast<uintptr_t>(&node), reinterpret_cast<uintptr_t>(children.data())});
    if (!node.live) return;
    const Node::Frame& frame = node.frame;
    const Pose& pose = node.ownPose;
    PlacedNode placed = parent;
    placed.node = &node;
    placed.alpha *= std::clamp(node.looks.alpha * pose.alpha, 0.f, 1.f);
    if (skipUnseen && placed.alpha <= 0 && !node.looks.drawnWhenClear) return;

    const Vec2 parentSize = parent.box.size();
    const Vec2 size = parentSize * (frame.anchorMax - frame.anchorMin) + frame.sizeDelta;
    const Vec2 position = node.rawPosition(size, parentSize) + pose.offset;
    placed.transform =
        parent.transform * Affine::from(position, frame.scale * pose.scale, frame.rotation + pose.rotation);
    placed.box = {-frame.pivot * size, (1.f - frame.pivot) * size};
    if (placed.input == InputMode::Normal) placed.input = node.looks.input;
    if (node.looks.order) {
        placed.layer = &node;
        placed.order = *node.looks.order;
        placed.layerIndex = ++layerCount;
        placed.clip = Scene::top().localRect();
        placed.whole = nullptr;
    }
    if (node.looks.movesWhole && !placed.whole) {
        placed.whole = &node;
        placed.wholeTransform = placed.transform;
        placed.wholeAlpha = placed.alpha;
        // Its picture reaches beyond the canvas, and so do its parts: cut at the canvas's edge, a panel that rises
        // in from beyond it would be cut elsewhere in every frame of its rise, and drawn again whole each time.
        const Rect canvas = Scene::top().localRect();
        if (placed.clip == canvas) {
            const Vec2 reach = canvas.size() * wholeReach;
            placed.clip = {canvas.min - reach, canvas.max + reach};
        }
    }
    placed.graphics = node.graphics;
    if (!skipUnseen || !node.graphics.empty()) list.push_back(placed);

    if (node.looks.clips) placed.clip = placed.clip.intersection(placed.transform.apply(placed.box));
    for (const auto& child : children) visit(*child, placed);
}

// The walk waits mostly for memory, the first touch of each node and of its list of children costing more than all
// that is done with them. The scene changes little from one walk to the next, so what the last walk of the kind came
// to a few nodes on is fetched while this one works on a node: only its address is used, as it may be gone.
void SceneWalk::fetchAhead() {
    constexpr size_t ahead = 6;
    constexpr uintptr_t cacheLine = 64;
    const std::vector<Touch>& before = lastWalks[skipUnseen];
    if (const size_t next = walked.size() + ahead; next < before.size()) {
        const Touch& touch = before[next];
        for (uintptr_t line = touch.node + walkedFrom; line < touch.node + walkedTo; line += cacheLine)
            __builtin_prefetch(reinterpret_cast<const void*>(line));
        __builtin_prefetch(reinterpret_cast<const void*>(touch.node + walkedTo));
        __builtin_prefetch(reinterpret_cast<const void*>(touch.children));
    }
}

Node* SceneWalk::hit(Vec2 point) {
    const PlacedNode* front = nullptr;
    for (const PlacedNode& placed : all()) {
        if (takesInputAt(placed, point) && (!front || hitPriority(placed) >= hitPriority(*front))) front = &placed;
    }
    return front && front->input == InputMode::Normal ? front->node : nullptr;
}

bool SceneWalk::takesInputAt(const PlacedNode& placed, Vec2 point) {
    const Node& node = *placed.node;
    if (placed.input == InputMode::PassThrough || !node.looks.hittable || !placed.clip.contains(point)) return false;
    const Rect target = placed.box.grown(node.looks.hitPadding);
    if (!placed.transform.apply(target).contains(point) || !target.contains(placed.transform.inverse().apply(point)))
        return false;
    return node.looks.solid || std::ranges::any_of(node.ownComponents, [](const auto& component) {
               Component* const it = component.get();
               return it->isRunning() &&
                      (Node::isA<PressHandler>(it) || Node::isA<DragHandler>(it) || Node::isA<WheelHandler>(it));
           });
}

// A layer keeps the first order that it was hit at for as long as it stays raised.
int SceneWalk::hitPriority(const PlacedNode& placed) {
    Node& layer = *placed.layer;
    if (layer.hitOrder == 0) layer.hitOrder = placed.order;
    return 1000 * layer.hitOrder - static_cast<int>(std::floor(layer.frame.z));
}
