#pragma once

#include "economy/store/StoreModel.h"
#include "platform/scene/Component.h"

class Image;
class Text;

// The base of every entry of the store. Gift dialogs show their offers through it too.
class StoreItemBase : public Component {
public:
    void show(StoreModel shown);
    void show(const cfbt_stores& cfg, const GiftData& giftData) { show(StoreModel::ofOffer(cfg, giftData)); }
    // Shows the model. The entry may have shown any other before.
    virtual void refresh() = 0;

    StoreModel model;

protected:
    // The model's first row; null without one.
    const cfbt_stores* GetStoreCfg() const;
    // The children "item0", "item1" and so on.
    std::vector<Ref<Node>> getItems() const;
    // Fills a sub-view's "info/name", "info/num" and "btn/_price". It shows no amount below 1.
    static void setInfo(const Node& item, const cfbt_stores& row, int gems);
};

// Up to two packs of gems side by side, or the removal of ads.
class StoreItemGemsAndAd : public StoreItemBase {
public:
    void refresh() override;
};
