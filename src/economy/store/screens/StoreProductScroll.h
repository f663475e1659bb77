#pragma once

#include "economy/store/StoreProductModel.h"
#include "platform/scene/Component.h"

class Button;
class Image;
class Text;

// Fills its node's recycling list with the product shop. The first pattern is a product, the second an extra cell.
class StoreProductScroll : public Component {
public:
    void init(std::vector<StoreProductModel> data);

private:
    std::vector<StoreProductModel> Data;
};

// A cell of the product shop. The offer of an extra cell has only a button and its price.
class StoreProductScrollVH : public Component {
public:
    void UpdateViews(StoreProductModel shown);

private:
    void showExtraCell();
    void showProduct();
    void showStock();
    void buyClick();

    Ref<Button> FIELD(btn);
    Ref<Text> FIELD(priceTxt);
    OptionalRef<Image> FIELD(itemIcon);
    OptionalRef<Button> FIELD(adBtn);
    OptionalRef<Image> FIELD(icon);
    OptionalRef<Text> FIELD(nameTxt);
    OptionalRef<Text> FIELD(num);

    StoreProductModel model;
};
