#pragma once

#include <vector>

#include "config/ProductBornData.h"
#include "platform/scene/Node.h"

class BasePop;
class ChainCell;
class Text;
struct cfbt_product;

// The pane that shows an item's line and, for a generator, what it makes now and at its next level.
class ProductInfoSelf : public Component {
public:
    // Only the first call fills it.
    void show(const cfbt_product& _cfg, const Ref<BasePop>& panel, bool _isOrderShow);

private:
    void showLine();
    void showProduce();
    void showOutputs(const Ref<Node>& content, const std::vector<ProductBornData>& outputs) const;
    void AddJumpToStore(int productId, const Ref<Node>& cell);
    void CheckShowDirectBuy(int productId, const Ref<Node>& cell);

    Ref<Node> FIELD(lineContent);
    Ref<ChainCell> FIELD(lineCell);
    Ref<Text> FIELD(producesTxt);
    Ref<Node> FIELD(producesContent);
    Ref<Text> FIELD(producesNextTxt);
    Ref<Node> FIELD(producesNextContent);
    Ref<ChainCell> FIELD(outputCell);

    const cfbt_product* cfg = nullptr;
    Ref<BasePop> _panel;
    bool isOrderShow = false;
};
