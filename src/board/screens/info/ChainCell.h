#pragma once

#include "platform/scene/Node.h"

class Image;

// One item among others of its line: its icon, or a question mark while the player has not met it.
class ChainCell : public Component {
public:
    static constexpr int RowCount = 5;

    // A shown copy of this cell, as the last child.
    Ref<ChainCell> copyInto(const Ref<Node>& parent) const;
    void show(int productId, bool isKnown) const;
    // An arrow leads to the next item of the same row.
    void setPlace(int index, int count) const;

    Ref<Image> FIELD(icon);

private:
    Ref<Node> FIELD(no);
    Ref<Node> FIELD(arrow);
};
