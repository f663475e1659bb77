#pragma once

#include "board/items/Product.h"

// A gold-black card, which is collected for its score.
class ProductGoldBlack : public Product {
public:
    void click() override;
    void itemsClickGot() override;
    bool canRecommend() const override { return false; }
    ButtonType getShowButtonType() const override;

    // Shows the card with a button that collects it. `source` tells the analytics where that happened.
    void offerCollection(bool isFirst, const std::string& source);

private:
    void init() override;
    void showDiscovery();
};
