#pragma once

#include "economy/store/StoreModel.h"
#include "platform/scene/Component.h"

class Image;
class PicturesOutOfSight;
class Text;

// The base of every entry of the store. Gift dialogs show their offers through it too.
class StoreItemBase : public Component {
public:
    void show(StoreModel shown);
    void show(const cfbt_stores& cfg, const GiftData& giftData) { show(StoreModel::ofOffer(cfg, giftData)); }
    // Shows the model. The entry may have shown any other before.
    virtual void refresh() = 0;
    // Sets what this entry, as its template holds it, would show of the model's pictures on images out of sight, each
    // as large as its part of the entry, so that they can be held ready before the entry is first shown.
    virtual void showAhead(PicturesOutOfSight& pictures, const StoreModel& shown) const;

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
    void showAhead(PicturesOutOfSight& pictures, const StoreModel& shown) const override;

private:
    static void showIcon(const Ref<Image>& icon, const cfbt_stores& row);
};
