/*
 * Declares an obstacle that can be neither dragged, merged nor recommended and shows no button, so
 * that a tap merely selects it and a tool of its own type removes it.
 */
#pragma once

#include "board/items/Product.h"

struct cfbt_productBlock;

// An obstacle. The matching tool breaks it, and its contents drop.
class ProductBlock : public Product {
public:
    void click() override;
    void destroy() override;

    bool canDrag() const override { return false; }
    bool canMerge() const override { return false; }
    bool canRecommend() const override { return false; }
    bool canDestroyBlock(const Product& other) const override;
    bool tryDestroyBlock(Product& other) override;
    int getBlockType() const override;
    ButtonType getShowButtonType() const override { return ButtonType::none; }

private:
    void init() override;
    void dropContents(MapTile& from) const;

    // Set by `init`; null when no block row matches.
    const cfbt_productBlock* cfgBlock = nullptr;
};
