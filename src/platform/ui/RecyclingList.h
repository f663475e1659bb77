#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"

// A scrolling list or grid that has cells only for the items in view. Its hidden `cells` are the patterns it copies.
// One that binds ahead (`aheadViews`) also keeps, hidden, cells for the items that lie within that many lengths of the
// view past either end, bound one row a frame while it rests, with their pictures held ready on the atlas's pages and
// their glyphs drawn, so that a scroll that brings them in finds them drawn.
class RecyclingList : public ScrollView {
public:
    struct Source {
        int count = 0;
        // Fills a cell, new or used, for an item. A row is measured after its cells are bound.
        Callback<int, Ref<Node>> bind;
        // Which of the `cells` an item uses; the first when absent.
        std::function<int(int index)> patternOf;
        // Whether a used cell of the right pattern may serve an item; always when absent.
        std::function<bool(const Ref<Node>& cell, int index)> canReuse;
        // Before a cell is put aside, bound anew or destroyed with the list.
        Callback<int, Ref<Node>> unbind;
        // The length that an item will have, for scrolling to rows not yet seen; its pattern's own when absent.
        std::function<float(int index, const Ref<Node>& pattern)> lengthOf;
    };

    // Shows the items from the start.
    void setSource(Source items);
    // Binds the cells in view again, for a new count, without scrolling.
    void reset(int count);
    void refresh() { reset(source.count); }
    int count() const { return source.count; }
    // The patterns that the cells are copied from.
    const std::vector<Ref<Node>>& patterns() const { return cells; }

    // Brings the item's row to the start of the view, as far as the list can scroll.
    void jumpTo(int index);
    void scrollTo(int index, float seconds = 0.5f, float after = 0);

    // Nothing for an item out of view, or a hidden cell for one bound ahead.
    Ref<Node> cellOf(int index) const;
    std::vector<Ref<Node>> visibleCells() const;

    void lateUpdate() override;
    void onDestroy() override;

private:
    struct Cell {
        Ref<Node> node;
        int pattern = 0;
        int index = -1;
        // The pictures of a cell bound ahead, held ready.
        std::vector<std::shared_ptr<const void>> held;
    };

    void onMoved() override { showRows(); }
    void showRows();
    void showRow(int row, float start);
    void bindRowAhead();
    Ref<Node> bindCell(int index);
    void putAside(Cell& cell);
    int patternOf(int index) const;
    float startOfRow(int row) const;

    std::vector<Ref<Node>> FIELD(cells);
    int FIELD(columns, 1);
    Vec2 FIELD(gap, 0.f);
    Insets FIELD(padding);
    // How many lengths of the view past either end have their cells bound ahead; none when 0.
    float FIELD(aheadViews, 0.f);

    Source source;
    std::vector<Cell> made;
    std::vector<float> rowLengths;
    Vec2 viewSize{0};
    bool showing = false;
    // The frames since the rows were last shown anew or the list last moved on the canvas: a list that moves binds
    // nothing ahead.
    int restingFrames = 0;
    Rect placeOnCanvas;
    // Every row near enough has its cells.
    bool isAheadBound = false;
};
