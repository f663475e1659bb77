#pragma once

#include <optional>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"

// A cell of a `CustomGrid`. The grid places its pivot, which belongs on its left edge.
class CustomGridItem : public Component {
public:
    // Cells with a smaller value stay ahead of one that is inserted, and cells with a larger one behind it.
    int FIELD(fixationSort, 99);

    // Slides to where the grid wants it. A dragged cell only notes the place.
    void gridCellMove(Vec2 _tarPos, Callback<> endCall = {});
    // A move of the cell's own, which a grid move redirects instead of replacing.
    void selfLocalMove(Vec2 _tarPos, bool setGridTarPos, Callback<> endCall = {});
    // Where it is heading, or else where it is.
    Vec2 getFinalLocalPos() const { return gridTarPos ? *gridTarPos : self().localPosition(); }
    void setTargetPos(Vec2 _tarPos) { gridTarPos = _tarPos; }
    void killGridMove() { girdTw.kill(); }
    void setDragging(bool isTrue) { isDragging = isTrue; }

    void onDestroy() override { killMoves(); }

private:
    Tween moveTo(Vec2 target, float duration, Callback<> endCall);
    void killMoves();

    std::optional<Vec2> gridTarPos;
    bool isDragging = false;
    Tween girdTw;
    Tween selfMoveTw;
    Callback<> localModeEndCall;
};

// One row of cells, from left to right, that slide into place when one comes or goes.
class CustomGrid : public Component {
public:
    enum class ChangeType { Remove, Insert };

    Insets FIELD(Padding);
    Vec2 FIELD(Spacing, 0.f);
    float FIELD(startY);
    // Holds the cells, and is as wide as they need.
    Ref<Node> FIELD(content);
    std::vector<Ref<CustomGridItem>> gridItems;

    // The index counts from behind the cells that stay ahead; the one that the cell got is returned.
    int insertItem(const Ref<CustomGridItem>& item, int index);
    void addItem(const Ref<CustomGridItem>& item) { insertItem(item, static_cast<int>(gridItems.size())); }
    // The cell itself stays where it is, for its owner to animate or destroy.
    void removeItem(const Ref<CustomGridItem>& item) { changedItem(item, ChangeType::Remove, 0); }
    // Returns the place of an inserted cell.
    Vec2 changedItem(const Ref<CustomGridItem>& item, ChangeType changeType, int insertIndex);
    // Scrolls back to the start.
    void resetPos() { content->setAnchoredPosition({0, 0}); }

    Vec2 getStartPos() const { return {getMinX(), getMinY()}; }
    float getMinX() const { return Padding.left; }
    float getMinY() const { return startY; }
    // The place behind that cell, or the start for an index outside the row.
    Vec2 getPosByBefore(int beforeIndex) const;
    // Where an appended cell goes.
    Vec2 nextItemPos() const { return getPosByBefore(static_cast<int>(gridItems.size()) - 1); }

private:
    void dropDestroyedCells();
    void slideAllBut(const Ref<CustomGridItem>& placed);
};
