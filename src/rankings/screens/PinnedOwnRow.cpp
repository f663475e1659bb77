/*
 * Compares canvas rectangles to decide whether the list's own row is fully visible, and switches
 * the pinned row to the opposite state.
 */
#include "rankings/screens/PinnedOwnRow.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/RecyclingList.h"

namespace PinnedOwnRow {

namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) &&
           std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

}  // namespace

void follow(const RecyclingList& list, int ownIndex, Node& pinned) {
    const Ref<Node> cell = ownIndex >= 0 ? list.cellOf(ownIndex) : Ref<Node>{};
    bool ownInView = false;
    if (cell && cell->isActiveInHierarchy()) {
        const Rect view = list.node()->canvasRect();
        const Rect own = cell->canvasRect();
        ownInView = view.contains(own.min) && view.contains(own.max) && !overlaps(own, pinned.canvasRect());
    }
    // Equal states mean that the pinned row is wrong; otherwise setActive is not called.
    if (pinned.isActive() == ownInView) pinned.setActive(!ownInView);
}

}  // namespace PinnedOwnRow
