#pragma once

#include <optional>
#include <vector>

#include "platform/scene/Node.h"

NAMED_ENUM(Align, Start, Center, End);

// Places the active children of its node, closing up over hidden ones. See docs/screens.md.
class LayoutGroup : public Component {
public:
    void setGap(Vec2 between);
    void setPadding(const Insets& insets);
    void onFieldsChanged() override;

    // Gives the children their sizes and places along one axis, within a node of that length.
    virtual void arrange(int axis, float length) = 0;
    // The length that it gives a child filling it along that axis, margins included, within a node of that length,
    // where that alone tells it.
    virtual std::optional<float> roomForAFiller(int /*axis*/, float /*length*/) const { return std::nullopt; }

protected:
    std::vector<Node*> members() const;
    // The part of the length that lies inside the padding, measured from the left or the top.
    float paddingBefore(int axis) const { return axis == 0 ? padding.left : padding.top; }

    Vec2 FIELD(gap, 0.f);
    Insets FIELD(padding);
    // Where the children gather along the row or column, and across it.
    Align FIELD(justify, Align::Center);
    Align FIELD(alignItems, Align::Center);
};

class LinearGroup : public LayoutGroup {
public:
    float preferredSize(int axis) override;
    void arrange(int axis, float length) override;
    // Across it: the length within its padding. Along it, its fillers share what the others leave.
    std::optional<float> roomForAFiller(int axis, float length) const override;

private:
    virtual int mainAxis() const = 0;
};

class Row : public LinearGroup {
    int mainAxis() const override { return 0; }
};

class Column : public LinearGroup {
    int mainAxis() const override { return 1; }
};

// Rows of equal cells. `justify` places each row, so a short last one can be centred.
class Grid : public LayoutGroup {
public:
    int columnCount() const { return columns; }
    void setColumnCount(int count);
    Vec2 cellSize() const { return cell; }
    void setCellSize(Vec2 size);

    float preferredSize(int axis) override;
    void arrange(int axis, float length) override;
    std::optional<float> roomForAFiller(int axis, float /*length*/) const override { return cell[axis]; }

private:
    int FIELD(columns, 1);
    Vec2 FIELD(cell, 100.f);
};

// Works out sizes and places where something has changed: widths first, then the heights that follow from them.
class Layout {
public:
    static void finishPending() {
        if (pending) run();
    }
    static void request(Node& node);
    // Whether its parent's row, column or grid places the node.
    static bool isManaged(const Node& node);
    // The length that a node of a tree not laid out yet, such as a template's, is given along that axis once it is,
    // as far as what lies above it tells it: its own where it is fixed; where it fills a plain parent, or fills its
    // parent's row or column across it, the parent's within its padding, less its margins. Nothing where it fits what
    // it holds or shares the length of its row or column with others, or where its parent's is not known so.
    static std::optional<float> lengthAhead(const Node& node, int axis);

    // For groups: the length that a child asks for with its margins, and giving it a stretch of the group's node.
    static float measure(Node& child, int axis);
    static bool fills(const Node& child, int axis);
    static void place(Node& child, int axis, float start, float length);
    // Whether the child can make do with less width than it asks for.
    static bool canNarrow(const Node& child);

private:
    static void run();
    static float ownLength(Node& node, int axis);
    static void solve(Node& node, int axis);

    static inline bool pending = false;
};
