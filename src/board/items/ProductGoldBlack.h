#pragma once

#include "board/items/Product.h"

// A gold-black card, which is collected for its score.
class ProductGoldBlack : public Product {
public:
    void click() override;
    void itemsClickGot() override;
    bool canRecommend() const override { return false; }
    ButtonType getShowButtonType() const override;

    // Collects the card, unless it has gone. `source` tells the analytics where that happened.
    void collect(const std::string& source);

private:
    void init() override;
    void showDiscovery();
};
