/*
 * Holds what a gift dialog was opened with, the rows looked up from it and the count of open
 * dialogs that they all share. keep or show must run before the dialog pops, since canPop needs
 * cfg; setup then counts it in and onDestroy counts it out.
 */
#include "offers/gifts/screens/GiftPopBase.h"

#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "economy/store/StoreUtils.h"
#include "framework/events/EEvent.h"
#include "offers/StoresMgr.h"
#include "offers/gifts/GiftManager.h"
#include "platform/scene/Node.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/BaseLayer.h"

void GiftPopBase::keep(const cf_gift& giftCfg, std::shared_ptr<GiftData> giftData, int extraProduct) {
    cfg = &giftCfg;
    data = std::move(giftData);
    productIdEx = extraProduct;
}

void GiftPopBase::show(const cf_gift& giftCfg, std::shared_ptr<GiftData> giftData, int extraProduct) {
    keep(giftCfg, std::move(giftData), extraProduct);
    // A missing row leaves its pointer null, so derived dialogs must check both; Gift_Show is
    // logged only once both are found.
    cfgStore = DataCfg::cfbt_storess().find(cfg->storeId);
    if (!cfgStore) return Log::error("no this cfbt_storess id: {}", cfg->storeId);
    cfgReward = DataCfg::cfbt_rewards().find(cfgStore->rewardId);
    if (!cfgReward) return Log::error("no this cfbt_rewards id: {}", cfgStore->rewardId);
    LogEvent::ins().Gift_Show(std::to_string(cfg->storeId));
}

void GiftPopBase::setup() {
    isShown = true;
    EEvent::ins().Emit(EEventName::IsShowTopBarAllBtns, false);
    ++*giftPopCount;
    // Each further gift dialog lies one unit nearer than the one below it.
    self().setAnchoredPosition({0, 0});
    // The count is raised first, so the first dialog lies at -1 and a second at -2.
    self().setLocalZ(static_cast<float>(-*giftPopCount));
}

void GiftPopBase::onDestroy() {
    // A dialog destroyed before its setup must not lower the count or bring the top bar's buttons
    // back.
    if (!std::exchange(isShown, false)) return;
    EEvent::ins().Emit(EEventName::IsShowTopBarAllBtns, true);
    --*giftPopCount;
}

void GiftPopBase::takeEntry(const cfbt_stores& store) {
    // Told before the take starts, so the manager knows the pair even if the take ends inside
    // TakeEntry.
    if (cfg) GiftManager::ins().dialogTakes(cfg->id, store.id);
    StoresMgr::TakeEntry(store);
}

const char* GiftPopBase::clickPos() {
    return BaseLayer::IsLayer(MainLayerTypes::Home) ? "FrontPage" : "GameScene";
}

std::string GiftPopBase::priceText(const cfbt_stores& store) {
    return StoreUtils::priceText(store);
}
