#pragma once

#include <vector>

#include "platform/scene/Node.h"

class ChainCell;
struct cfbt_product;

// The pane that lists the generators which make an item's line.
class ProductInfoFrom : public Component {
public:
    // Only the first call fills it.
    void show(const cfbt_product& _cfg, std::vector<const cfbt_product*> _creatorCfgs, bool _isOrderShow);

private:
    Ref<Node> FIELD(content);
    // It also holds the texts "name" and "level".
    Ref<ChainCell> FIELD(cell);

    const cfbt_product* selfCfg = nullptr;
    bool isOrderShow = false;
};
