/*
 * Keeps a row of cells in order and slides them into place when one is inserted or removed. Each
 * place is derived from the target and width of the cell before it, so the row is walked from left
 * to right and a moving cell counts as already arrived. A cell has a tween for grid moves and one
 * for its own moves; both share one target and one arrival step.
 */
#include "framework/widgets/CustomGrid.h"

#include <algorithm>

COMPONENT(CustomGrid);
COMPONENT(CustomGridItem);

namespace {
constexpr float gridMoveTime = 0.55f;
constexpr float ownMoveTime = 0.35f;
constexpr float rowHeight = 200;
}  // namespace

void CustomGridItem::gridCellMove(Vec2 _tarPos, Callback<> endCall) {
    // The target is noted before the drag test, so that the cells behind a dragged one are still
    // laid out against its place.
    gridTarPos = _tarPos;
    killGridMove();
    if (isDragging) return;
    if (selfMoveTw) return selfLocalMove(_tarPos, true, localModeEndCall);
    if (self().localPosition() != _tarPos)
        girdTw = moveTo(_tarPos, gridMoveTime, std::move(endCall)).ease(Ease::OutBack);
}

void CustomGridItem::selfLocalMove(Vec2 _tarPos, bool setGridTarPos, Callback<> endCall) {
    killMoves();
    if (setGridTarPos) gridTarPos = _tarPos;
    if (isDragging) return;
    localModeEndCall = std::move(endCall);
    selfMoveTw = moveTo(_tarPos, ownMoveTime, localModeEndCall);
}

Tween CustomGridItem::moveTo(Vec2 target, float duration, Callback<> endCall) {
    // The handles and the target are cleared before endCall runs, so that a move started by the
    // callback is not wiped afterwards.
    const auto arrive = [this, endCall] {
        girdTw = selfMoveTw = {};
        gridTarPos.reset();
        endCall();
    };
    return tween::moveLocal(node(), target, duration).onComplete({this, arrive});
}

void CustomGridItem::killMoves() {
    girdTw.kill();
    selfMoveTw.kill();
}

int CustomGrid::insertItem(const Ref<CustomGridItem>& item, int index) {
    dropDestroyedCells();
    int firstBehind = 0;
    bool hasBehind = false;
    for (const auto& cell : gridItems) {
        // The cell itself is not counted, so the index refers to the row without it, which is what
        // remains after the erase below.
        if (cell == item) continue;
        const bool isActive = cell->node()->isActive();
        if (isActive && cell->fixationSort < item->fixationSort) ++index;
        if (isActive && cell->fixationSort > item->fixationSort) hasBehind = true;
        if (!hasBehind) ++firstBehind;
    }
    // With sorts 1, 99 and 200 in the row, inserting a 99 at index 5 first gives 6, then the limit
    // of 2, just ahead of the 200.
    if (hasBehind) index = std::min(index, firstBehind);
    if (const auto listed = std::ranges::find(gridItems, item); listed != gridItems.end()) {
        if (listed - gridItems.begin() == index) return index;
        gridItems.erase(listed);
        // The gap must close first, because the new place is derived from the neighbours' targets.
        slideAllBut(nullptr);
    }

    const Ref<Node> cell = item->node();
    cell->setParent(content);
    // Anchored anywhere else, it would drift whenever the row grows or shrinks.
    cell->setAnchors({0, 0.5f}, {0, 0.5f});
    cell->setScale(1);
    cell->setLocalPosition(changedItem(item, ChangeType::Insert, index));
    return index;
}

Vec2 CustomGrid::changedItem(const Ref<CustomGridItem>& item, ChangeType changeType, int insertIndex) {
    dropDestroyedCells();
    Vec2 place{0};
    if (changeType == ChangeType::Insert) {
        const int index = std::clamp(insertIndex, 0, static_cast<int>(gridItems.size()));
        place = getPosByBefore(index - 1);
        gridItems.insert(gridItems.begin() + index, item);
        // The caller positions the cell only after this method returns, so the cells behind it
        // need its target now.
        item->setTargetPos(place);
        item->killGridMove();
    } else if (std::erase(gridItems, item) == 0) {
        return place;
    }
    slideAllBut(item);
    // With paddings of 10, a spacing of 5 and two cells 100 wide, the cells stand at 10 and 115,
    // the next place is 220 and the width 230.
    content->setSize({nextItemPos().x + Padding.right, rowHeight});
    return place;
}

Vec2 CustomGrid::getPosByBefore(int beforeIndex) const {
    if (beforeIndex < 0 || beforeIndex >= std::ssize(gridItems)) return getStartPos();
    const Ref<CustomGridItem>& before = gridItems[beforeIndex];
    return before->getFinalLocalPos() + Vec2(before->node()->width() + Spacing.x, 0);
}

void CustomGrid::dropDestroyedCells() {
    // Has to run before the row is walked, as the loops use each entry without a null test.
    std::erase(gridItems, nullptr);
}

// Each cell is placed behind the new target of the one before it, so that the row settles as one.
void CustomGrid::slideAllBut(const Ref<CustomGridItem>& placed) {
    for (int i = 0; i < std::ssize(gridItems); ++i) {
        if (gridItems[i] != placed) gridItems[i]->gridCellMove(getPosByBefore(i - 1));
    }
}
