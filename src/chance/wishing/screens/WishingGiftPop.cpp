/*
 * Lists the gift packs of the chosen gear types, one row each, copied from a template row that
 * itself stays hidden. A pack becomes a row only if both its gift and its store entry are found in
 * the configuration.
 */
#include "chance/wishing/screens/WishingGiftPop.h"

#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/StoreRows.h"
#include "data/records/GiftData.h"
#include "economy/store/screens/StoreItemBase.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/GiftUtils.h"
#include "platform/ui/Button.h"

COMPONENT(WishingGiftPop);

void WishingGiftPop::setup() {
    _closeBtn->onClick.clear();
    _closeBtn->onClick.add({this, &WishingGiftPop::close});
    _giftItem->setActive(false);
    CreateGiftList();
}

void WishingGiftPop::CreateGiftList() {
    std::vector<GiftData> gifts;
    for (const GiftGearType type : ShowGiftTypeList) {
        for (GiftData& gift : GiftManager::ins().GetGiftDataListForGearType(type)) gifts.push_back(std::move(gift));
    }
    for (const GiftData& gift : gifts) CreateItem(&gift);
    // Counts rows made, not packs found: with two packs that both lack a store entry, `shown`
    // stays 0 and the tip appears.
    _emptyTip->setActive(shown == 0);
}

void WishingGiftPop::CreateItem(const GiftData* giftData) {
    if (!giftData) return;
    const cf_gift* gift = GiftUtils::getGift(giftData->id);
    if (!gift) return;
    const cfbt_stores* store = DataCfg::cfbt_storess().find(gift->storeId);
    if (!store) {
        Log::error("no this cfbt_storess id: {}", gift->storeId);
        return;
    }
    const Ref<Node> row = _giftItem->clone(_giftParent);
    // The copy is taken from the hidden template, so it is switched on here.
    row->setActive(true);
    row->get<StoreItemBase>()->show(*store, *giftData);
    ++shown;
}
