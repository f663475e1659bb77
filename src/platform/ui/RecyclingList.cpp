/*
 * Shows a long list with few nodes by cloning cells into `made` and binding them to the items
 * whose rows cross the view. A scroll arrives through onMoved in showRows, which first frees the
 * cells of rows that have left, so that bindCell can use them again, and then binds and places the
 * rows in view. A bound cell has its item's index, a free one -1. Row lengths begin as estimates
 * and are replaced by measured ones once rows are shown, so the places of later rows can shift.
 * While the list rests, lateUpdate binds further rows, one a frame.
 */
#include "platform/ui/RecyclingList.h"

#include <numeric>

#include "platform/scene/Ahead.h"
#include "platform/ui/Text.h"

namespace {

// Rows are bound ahead only once the list has stood still this many frames, neither scrolled nor moved on the canvas,
// so that neither a scroll nor the rise of the dialog that holds it does that work too.
constexpr int restBeforeAhead = 2;

}  // namespace

void RecyclingList::setSource(Source items) {
    // The cells are freed while the old source is still in place, since its unbind belongs to the
    // items that they show.
    for (Cell& cell : made) putAside(cell);
    source = std::move(items);
    rowLengths.clear();
    // Moved directly, as setOffset would run showRows before the new rows have lengths.
    content->setAnchoredPosition({0, 0});
    stopMoving();
    reset(source.count);
}

void RecyclingList::reset(int count) {
    for (Cell& cell : made) putAside(cell);
    for (const auto& pattern : cells) pattern->setActive(false);
    source.count = std::max(count, 0);

    // Until a row has been in view, its pattern's length stands in for its own.
    const auto measured = static_cast<int>(rowLengths.size());
    // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows. Lengths already known stay, and
    // the loop below fills in just the added rows.
    rowLengths.resize((source.count + columns - 1) / columns);
    for (int row = measured; row < std::ssize(rowLengths); ++row) {
        const Ref<Node>& pattern = cells.at(patternOf(row * columns));
        rowLengths[row] = source.lengthOf ? source.lengthOf(row * columns, pattern) : pattern->size()[axis()];
    }
    showRows();
    // Fewer items can leave the view past the new end, which is known only after showRows has set
    // the content's length.
    if (offset() > maxOffset()) setOffset(maxOffset());
}

int RecyclingList::patternOf(int index) const {
    return source.patternOf ? source.patternOf(index) : 0;
}

float RecyclingList::startOfRow(int row) const {
    const int before = std::clamp(row, 0, static_cast<int>(rowLengths.size()));
    const float first = horizontal ? padding.left : padding.top;
    // With a padding of 10, a gap of 5 and rows of 100, row 2 starts at 10 + 200 + 10 = 220.
    return std::accumulate(rowLengths.begin(), rowLengths.begin() + before, first) +
           gap[axis()] * static_cast<float>(before);
}

void RecyclingList::jumpTo(int index) {
    // Taking off the first row's start keeps the leading padding in view before the row: a row
    // that starts at 220 after a padding of 10 gives an offset of 210.
    setOffset(startOfRow(index / columns) - startOfRow(0));
}

void RecyclingList::scrollTo(int index, float seconds, float after) {
    glideTo(startOfRow(index / columns) - startOfRow(0), seconds, after);
}

Ref<Node> RecyclingList::cellOf(int index) const {
    const auto found = std::ranges::find(made, index, &Cell::index);
    // Free cells have the index -1, so a search for -1 would find one of them; a negative index
    // therefore gives nothing.
    return found == made.end() || index < 0 ? nullptr : found->node;
}

std::vector<Ref<Node>> RecyclingList::visibleCells() const {
    std::vector<Ref<Node>> result;
    for (int index = 0; index < source.count; ++index) {
        if (const Ref<Node> cell = cellOf(index); cell && cell->isActive()) result.push_back(cell);
    }
    return result;
}

void RecyclingList::lateUpdate() {
    // A resize changes which rows are in view without any scroll, so it is caught here.
    if (viewSize != self().size()) return showRows();
    if (aheadViews <= 0 || isAheadBound) return;
    const Rect place = self().canvasRect();
    if (place != placeOnCanvas) {
        placeOnCanvas = place;
        restingFrames = 0;
    }
    if (++restingFrames >= restBeforeAhead) bindRowAhead();
}

void RecyclingList::onDestroy() {
    for (Cell& cell : made) putAside(cell);
}

void RecyclingList::showRows() {
    // A bind or unbind that scrolls the list comes back here through onMoved. The nested call
    // returns at once, so that it does not add to `made` while the loops below walk it.
    if (std::exchange(showing, true)) return;
    restingFrames = 0;
    isAheadBound = false;
    viewSize = self().size();
    const float from = offset();
    const float to = from + viewSize[axis()];
    const float ahead = aheadViews * viewSize[axis()];
    // A row that ends exactly at the near edge counts as in view; one that starts exactly at the
    // far edge does not.
    const auto inView = [&](int row, float start) { return start < to && start + rowLengths[row] >= from; };
    const auto nearView = [&](int row, float start) {
        return start < to + ahead && start + rowLengths[row] >= from - ahead;
    };

    guarded([&] {
        // Runs before any row is shown, so that the cells freed here serve the rows coming in.
        // Rows just outside the view keep their binding and are merely hidden; with aheadViews at
        // 0 both tests agree, and a cell leaving the view is put aside.
        for (Cell& cell : made) {
            if (cell.index < 0) continue;
            const int row = cell.index / columns;
            const float start = startOfRow(row);
            if (!nearView(row, start)) {
                putAside(cell);
            } else if (!inView(row, start)) {
                cell.node->setActive(false);
            }
        }
        float start = startOfRow(0);
        for (int row = 0; row < std::ssize(rowLengths); ++row) {
            if (inView(row, start)) showRow(row, start);
            // showRow has already replaced the estimate with the measured length, so the rows
            // after it are placed by the real one in the same pass.
            start += rowLengths[row] + gap[axis()];
        }
        // The loop adds a gap after the last row too, which is taken off again.
        const float length = start - gap[axis()] + (horizontal ? padding.right : padding.bottom);
        if (content->size()[axis()] != length) horizontal ? content->setWidth(length) : content->setHeight(length);
    });
    showing = false;
}

void RecyclingList::showRow(int row, float start) {
    const int across = 1 - axis();
    const auto lanes = static_cast<float>(columns);
    // A view 340 across, with 20 of padding, gaps of 10 and 3 columns, gives lanes of (340 - 20 -
    // 20) / 3 = 100.
    const float lane = (viewSize[across] - padding.total()[across] - gap[across] * (lanes - 1)) / lanes;
    float longest = 0;
    for (int index = row * columns; index < std::min((row + 1) * columns, source.count); ++index) {
        Ref<Node> cell = cellOf(index);
        if (!cell) cell = bindCell(index);
        cell->setActive(true);
        // The places below are measured from the content's top left corner, so a cell anchored
        // otherwise is changed over first. Whether it fills its lane is read before that, and the
        // lane's length is then set as its own.
        if (cell->anchorMin() != cell->anchorMax() || cell->anchorMin() != Vec2(0, 1)) {
            const bool fillsLane = cell->sizing(across) == Sizing::Fill;
            cell->setAnchors({0, 1}, {0, 1});
            if (fillsLane) horizontal ? cell->setHeight(lane) : cell->setWidth(lane);
        }
        const Vec2 size = cell->size();
        Vec2 middle;
        middle[axis()] = start + size[axis()] / 2;
        middle[across] = (horizontal ? padding.top : padding.left) +
                         static_cast<float>(index % columns) * (lane + gap[across]) + lane / 2;
        // Distances run downwards from the top while y grows upwards, hence the minus. The last
        // term goes from the middle to the pivot: a 100 by 40 cell with its pivot at (0, 1) is
        // placed 50 to the left of its middle and 20 above it.
        cell->setAnchoredPosition(Vec2(middle.x, -middle.y) + (cell->pivot() - 0.5f) * size);
        longest = std::max(longest, size[axis()]);
    }
    // A bind that calls reset with a smaller count may have removed this row meanwhile.
    if (row < std::ssize(rowLengths)) rowLengths[row] = longest;
}

// The nearest row past the view that lies close enough and has no cells yet is bound, hidden, and what it draws is
// readied between frames: its pictures held on the atlas's pages while it waits, and its glyphs drawn.
void RecyclingList::bindRowAhead() {
    if (aheadViews <= 0 || source.count == 0) return;
    const float from = offset();
    const float to = from + viewSize[axis()];
    const float ahead = aheadViews * viewSize[axis()];
    int nearest = -1;
    float nearestDistance = ahead;
    float start = startOfRow(0);
    for (int row = 0; row < std::ssize(rowLengths); ++row) {
        const float end = start + rowLengths[row];
        const bool inView = start < to && end >= from;
        // Above 0 for a row past either end: for a view from 1000 to 1600, a row from 1650 to 1750
        // gives max(50, -750) = 50.
        const float distance = std::max(start - to, from - end);
        if (!inView && distance < nearestDistance && !cellOf(row * columns)) {
            nearest = row;
            nearestDistance = distance;
        }
        start = end + gap[axis()];
    }
    if (nearest < 0) {
        // Stops the search in later frames until showRows clears the flag.
        isAheadBound = true;
        return;
    }
    for (int index = nearest * columns; index < std::min((nearest + 1) * columns, source.count); ++index) {
        const Ref<Node> node = bindCell(index);
        node->setActive(false);
        // Found again by its index, since bindCell returns just the node and may have grown
        // `made`.
        std::ranges::find(made, index, &Cell::index)->held = Ahead::holdPictures(node);
        Ahead::add([node] {
            // The node may be gone by the time this runs.
            if (!node) return;
            for (const Ref<Text>& text : node->getAllInChildren<Text>(true)) text->drawGlyphsAhead();
        });
    }
}

Ref<Node> RecyclingList::bindCell(int index) {
    const int pattern = patternOf(index);
    const auto isFree = [&](const Cell& cell) {
        return cell.index < 0 && cell.pattern == pattern && cell.node &&
               (!source.canReuse || source.canReuse(cell.node, index));
    };
    auto cell = std::ranges::find_if(made, isFree);
    if (cell == made.end()) cell = made.insert(made.end(), {cells.at(pattern)->clone(content), pattern});
    // Set before the bind, so that cellOf already finds the cell from within it.
    cell->index = index;
    const Ref<Node> node = cell->node;
    node->setActive(true);
    source.bind(index, node);
    return node;
}

void RecyclingList::putAside(Cell& cell) {
    // The index is cleared first, so putting the same cell aside twice unbinds its item once.
    const int index = std::exchange(cell.index, -1);
    cell.held.clear();
    if (index < 0 || !cell.node) return;
    source.unbind(index, cell.node);
    cell.node->setActive(false);
}

COMPONENT(RecyclingList);
