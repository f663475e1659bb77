#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/scene/Node.h"

// A node as it stands on the canvas.
struct PlacedNode {
    Node* node;
    Affine transform;
    Rect box;
    Rect clip;
    float alpha;
    InputMode input;
    // The nearest node with a sorting order of its own, that order, and how many such nodes came before it.
    Node* layer;
    int order;
    int layerIndex;
    // The nearest node above that moves as a whole, with the same layer, and where it stands.
    Node* whole = nullptr;
    Affine wholeTransform;
    float wholeAlpha = 1;
    // What the node draws with, read as it was walked.
    std::span<Graphic* const> graphics;
};

// Flattens the active part of the scene into the order in which it is drawn.
class SceneWalk {
public:
    // How far beyond the canvas the parts of what moves as a whole are drawn, on each side, as a share of its size:
    // as far as its picture may reach, so that what rises or slides in from beyond an edge is in the picture already.
    static constexpr Vec2 wholeReach{1.f / 16, 1.f / 6};

    // The nodes that show something, back to front. The list is good until the scene changes.
    const std::vector<PlacedNode>& visible();
    // Every active node.
    const std::vector<PlacedNode>& all();
    // The front-most node that takes input at the point; null too when input is swallowed there.
    Node* hit(Vec2 point);

private:
    void walk(bool onlyVisible);
    void visit(Node& node, const PlacedNode& parent);
    void fetchAhead();
    static bool takesInputAt(const PlacedNode& placed, Vec2 point);
    static int hitPriority(const PlacedNode& placed);

    // Into the order drawn, the nodes walked in the same layer keeping theirs.
    void sortByLayer();

    std::vector<PlacedNode> list, sorted;
    // Nodes walked one after another in the same layer, in the order that the layers are drawn, each layer's runs in
    // the order walked.
    struct Run {
        int order, layerIndex;
        size_t first, end;
        auto operator<=>(const Run&) const = default;
    };
    std::vector<Run> runs;
    bool skipUnseen = false;
    int layerCount = 0;
    // Where each node that a walk came to lay, and its list of children.
    struct Touch {
        uintptr_t node, children;
    };
    std::vector<Touch> walked;
    // Those of the last walk of all nodes, and of the last of the visible ones.
    std::array<std::vector<Touch>, 2> lastWalks;
    uintptr_t walkedFrom = 0, walkedTo = 0;
};
