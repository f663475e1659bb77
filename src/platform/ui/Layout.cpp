/*
 * Works out the sizes and places of nodes whose layout has been asked for. A request climbs to the
 * highest node that the change can affect and queues it; a run then solves that subtree, widths
 * first and heights after, since heights may follow from widths. Lengths are measured from the
 * content upwards, while groups hand out slots from the parent downwards through place. Rows,
 * columns and grids supply the measuring and the arranging.
 */
#include "platform/ui/Layout.h"

#include "platform/core/FrameTime.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace {

PerRun<std::vector<Ref<Node>>> queued;

float share(Align align) {
    // Turns the values 0, 1 and 2 into 0, a half and the whole of the spare room that goes before
    // the content.
    return static_cast<float>(align) / 2;
}

}  // namespace

bool Layout::isManaged(const Node& node) {
    return node.above && node.above->group && node.above->group->isEnabled() && node.active && !node.frame.floating;
}

// Follows the parents upwards until a length is certain, without using any result of a layout.
// Content-sized nodes end the search with nothing.
std::optional<float> Layout::lengthAhead(const Node& node, int axis) {
    const Node::Frame& frame = node.frame;
    const bool managed = isManaged(node);
    if (frame.sizing[axis] == Sizing::Fixed && (managed || frame.anchorMin[axis] == frame.anchorMax[axis]))
        return frame.sizeDelta[axis];
    if (frame.sizing[axis] == Sizing::Fit || !node.above) return std::nullopt;
    const std::optional<float> parent = lengthAhead(*node.above, axis);
    if (!parent) return std::nullopt;
    // Stretched between its anchors: with anchors 0 and 1, a delta of -40 and a parent of 300, the
    // length is 260.
    if (!managed) return *parent * (frame.anchorMax[axis] - frame.anchorMin[axis]) + frame.sizeDelta[axis];
    const std::optional<float> room = node.above->group->roomForAFiller(axis, *parent);
    if (!room) return std::nullopt;
    return std::max(*room - frame.margin.total()[axis], 0.f);
}

void Layout::request(Node& node) {
    const auto fits = [](const Node& it) { return it.sizing(0) == Sizing::Fit || it.sizing(1) == Sizing::Fit; };
    const auto fixed = [](const Node& it) { return it.sizing(0) == Sizing::Fixed && it.sizing(1) == Sizing::Fixed; };

    // The change reaches up for as long as a node's size can move its neighbours or resize its parent.
    Node* root = &node;
    // The first step up is allowed even from a fixed node, as its own size may be what changed.
    // Further up, a fixed ancestor ends the climb because nothing below can resize it.
    while (root->above && (root == &node || !fixed(*root)) &&
           (isManaged(*root) || (fits(*root->above) && !root->frame.floating))) {
        root = root->above;
    }
    if (root->layoutQueued || !root->isInside(&Scene::top())) return;
    root->layoutQueued = true;
    queued->emplace_back(root);
    pending = true;
}

void Layout::run() {
    pending = false;
    // The queue is emptied first, so a request made while solving waits for the next run instead
    // of changing the list being walked.
    for (const auto& root : std::exchange(*queued, {})) {
        // A cleared flag means that this node was already solved as part of another queued
        // subtree.
        if (!root || !root->layoutQueued) continue;
        solve(*root, 0);
        solve(*root, 1);
    }
    Scene::touch();
}

void Layout::solve(Node& node, int axis) {
    if (axis == 1) node.layoutQueued = false;
    // A managed node gets its length from its group in place; only one that stands by itself sets
    // it here.
    if (node.sizing(axis) == Sizing::Fit && !isManaged(node)) node.frame.sizeDelta[axis] = ownLength(node, axis);
    // The group places its children before the recursion, because they arrange their own content
    // within the lengths given here.
    if (node.group && node.group->isEnabled()) node.group->arrange(axis, node.rawSize()[axis]);
    for (const auto& child : node.ownChildren) solve(*child, axis);
}

float Layout::ownLength(Node& node, int axis) {
    const Node::Frame& frame = node.frame;
    if (node.sizing(axis) == Sizing::Fixed) return frame.sizeDelta[axis];

    // A negative length means no opinion. The group is asked first, then the graphics in order
    // until one answers, then the children.
    float wanted = node.group ? node.group->preferredSize(axis) : -1;
    for (Graphic* graphic : node.graphics) {
        if (wanted < 0) wanted = graphic->preferredSize(axis);
    }
    if (wanted < 0) {
        for (const auto& child : node.ownChildren) {
            // A child that takes its length from this node cannot help to decide it, so filling
            // and stretched children are left out.
            const bool counts = child->active && !child->frame.floating && !fills(*child, axis) &&
                                child->frame.anchorMin[axis] == child->frame.anchorMax[axis];
            if (counts) wanted = std::max(wanted, measure(*child, axis));
        }
    }
    // The minimum is applied last and so wins over a smaller maximum.
    return std::max(std::min(wanted, frame.maxSize[axis]), frame.minSize[axis]);
}

float Layout::measure(Node& child, int axis) {
    return ownLength(child, axis) + child.frame.margin.total()[axis];
}

bool Layout::fills(const Node& child, int axis) {
    return child.sizing(axis) == Sizing::Fill;
}

bool Layout::canNarrow(const Node& child) {
    return child.sizing(0) == Sizing::Fit && (child.group || child.get<Text>());
}

void Layout::place(Node& child, int axis, float start, float length) {
    Node::Frame& frame = child.frame;
    // The slot includes the margins, just as measure does, so they are taken off here.
    const float room = length - frame.margin.total()[axis];
    if (child.sizing(axis) != Sizing::Fixed) frame.sizeDelta[axis] = std::max(room, 0.f);
    // Anchors the child to the parent's top left corner: 0 across and 1 upwards. As y grows
    // upwards, distances from the top turn negative below.
    frame.anchorMin[axis] = frame.anchorMax[axis] = static_cast<float>(axis);
    frame.dock[axis] = frame.pivot[axis];

    const float middle = start + (axis == 0 ? frame.margin.left : frame.margin.top) + room / 2;
    // A slot from 10 to 110 without margins has its middle at 60; a pivot of 0 moves the position
    // across to 10, a pivot of 0.5 leaves it at 60.
    const float position = (axis == 0 ? middle : -middle) + (frame.pivot[axis] - 0.5f) * frame.sizeDelta[axis];
    // A child whose place has not changed stays where a tween may have taken it.
    if (std::exchange(child.slot[axis], position) == position) return;
    frame.position[axis] = position;
    child.slotFrame = FrameTime::frame();
}

void LayoutGroup::setGap(Vec2 between) {
    gap = between;
    onFieldsChanged();
}

void LayoutGroup::setPadding(const Insets& insets) {
    padding = insets;
    onFieldsChanged();
}

void LayoutGroup::onFieldsChanged() {
    self().invalidateLayout();
}

std::vector<Node*> LayoutGroup::members() const {
    std::vector<Node*> result;
    for (int i = 0; i < self().childCount(); ++i) {
        if (Node* child = self().child(i).get(); Layout::isManaged(*child)) result.push_back(child);
    }
    return result;
}

float LinearGroup::preferredSize(int axis) {
    float total = 0;
    float largest = 0;
    for (Node* child : members()) {
        const float length = Layout::measure(*child, axis);
        total += length + gap[axis];
        largest = std::max(largest, length);
    }
    // Each child added a gap, one too many: three of 50 with gaps of 10 add up to 180, and 170 is
    // returned before padding.
    const float inside = axis == mainAxis() && total != 0 ? total - gap[axis] : largest;
    return inside + padding.total()[axis];
}

void LinearGroup::arrange(int axis, float length) {
    const std::vector<Node*> children = members();
    const float room = length - padding.total()[axis];
    const auto narrows = [axis](const Node* child) { return axis == 0 && Layout::canNarrow(*child); };

    if (axis != mainAxis()) {
        for (Node* child : children) {
            float own = Layout::fills(*child, axis) ? room : Layout::measure(*child, axis);
            if (narrows(child)) own = std::min(own, room);
            Layout::place(*child, axis, paddingBefore(axis) + (room - own) * share(alignItems), own);
        }
        return;
    }

    std::vector<float> lengths;
    // One gap is added in advance because the loop takes one off for each child. Room 300, gap 10
    // and children of 100 and 80 leave 310 - 110 - 90 = 110.
    float spare = room + gap[axis];
    float narrowable = 0;
    int fillers = 0;
    for (Node* child : children) {
        fillers += Layout::fills(*child, axis);
        lengths.push_back(Layout::fills(*child, axis) ? 0 : Layout::measure(*child, axis));
        spare -= lengths.back() + gap[axis];
        if (narrows(child)) narrowable += lengths.back();
    }
    // Children that can narrow share an overflow in proportion to their lengths: 40 too much
    // against 200 that can narrow gives 0.8. If they cannot absorb it all, nothing is squeezed and
    // the content overflows.
    const float squeeze = spare < 0 && narrowable > -spare ? 1 + spare / narrowable : 1;
    const bool takenUp = squeeze < 1 || (fillers > 0 && spare > 0);

    // Spare room is left to justify only when no filler takes it and nothing was squeezed.
    float start = paddingBefore(axis) + (takenUp ? 0 : spare * share(justify));
    for (size_t i = 0; i < children.size(); ++i) {
        float own = narrows(children[i]) ? lengths[i] * squeeze : lengths[i];
        if (Layout::fills(*children[i], axis)) own = std::max(spare, 0.f) / static_cast<float>(fillers);
        Layout::place(*children[i], axis, start, own);
        start += own + gap[axis];
    }
}

std::optional<float> LinearGroup::roomForAFiller(int axis, float length) const {
    // Along the main axis a filler's share depends on its siblings, so it cannot be told from the
    // group's length alone.
    if (axis == mainAxis()) return std::nullopt;
    return length - padding.total()[axis];
}

void Grid::setColumnCount(int count) {
    columns = count;
    onFieldsChanged();
}

void Grid::setCellSize(Vec2 size) {
    cell = size;
    onFieldsChanged();
}

float Grid::preferredSize(int axis) {
    const int count = static_cast<int>(members().size());
    const int across = std::max(columns, 1);
    // Seven children in three columns need three cells across and, rounding up, three rows.
    const auto cells = static_cast<float>(axis == 0 ? std::min(count, across) : (count + across - 1) / across);
    return std::max(cells * (cell[axis] + gap[axis]) - gap[axis], 0.f) + padding.total()[axis];
}

void Grid::arrange(int axis, float length) {
    const std::vector<Node*> children = members();
    const int count = static_cast<int>(children.size());
    const int across = std::max(columns, 1);
    const float pitch = cell[axis] + gap[axis];
    const float room = length - padding.total()[axis];
    for (int i = 0; i < count; ++i) {
        const int row = i / across;
        // Across, each row counts its own cells, so a short last row is justified by itself. With
        // cells of 50, gaps of 10 and room 170, a single centred cell has 120 to spare and starts
        // at 60.
        const int inLine = axis == 0 ? std::min(across, count - row * across) : (count + across - 1) / across;
        const float spare = room - (static_cast<float>(inLine) * pitch - gap[axis]);
        const float first = paddingBefore(axis) + spare * share(axis == 0 ? justify : alignItems);
        Layout::place(*children[i], axis, first + static_cast<float>(axis == 0 ? i % across : row) * pitch, cell[axis]);
    }
}

COMPONENT(LayoutGroup);
COMPONENT(Row);
COMPONENT(Column);
COMPONENT(Grid);
