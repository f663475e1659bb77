/*
 * Offers the gold pass for sale as a store entry and as a banner, both through the GoldPassOffer
 * on their node. They differ in where the row comes from, in the log tag and in what the end of
 * the period does: the entry shows the pay tab anew, while the banner hides.
 */
#include "economy/store/screens/StoreItemGiftPass.h"

#include "activities/pass/PassManager.h"
#include "activities/pass/PassPeriodMgr.h"
#include "activities/pass/screens/GoldPassPayPop.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "economy/store/StoreUtils.h"
#include "economy/store/screens/Store.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/GUIManager.h"

COMPONENT(GoldPassOffer);
COMPONENT(StoreItemGiftPass);
COMPONENT(StoreGiftPassBanner);

void GoldPassOffer::show(const cfbt_stores& cfg, const std::string& logTag, Callback<> onPeriodEnd) {
    LanguageExtend::SetLang(nameTxt, cfg.name);
    if (priceTxt) priceTxt->setText(StoreUtils::priceText(cfg));
    // The tag is captured by value, as the reference is no longer valid when the button is tapped.
    buyBtn->onClick.replace([logTag] { GUIManager::addPop<GoldPassPayPop>()->logTag = logTag; });
    StoreUtils::setPassReward(rewardsPa);
    // The offer may be shown again on the same node, and the former countdown must not run on
    // beside the new one.
    tw.kill();
    tw = GUtils::CDTimer(timeTxt, PassPeriodMgr::ins().GetActivityEndSeconds(), std::move(onPeriodEnd));
}

void StoreItemGiftPass::refresh() {
    if (const cfbt_stores* cfg = GetStoreCfg()) self().get<GoldPassOffer>()->show(*cfg, "Shop", &Store::showPay);
}

void StoreGiftPassBanner::start() {
    // After a purchase, refresh finds the pass bought and hides the banner.
    PassManager::ins().buySuccCB.add({this, &StoreGiftPassBanner::refresh});
    refresh();
}

void StoreGiftPassBanner::refresh() {
    PassPeriodMgr& periods = PassPeriodMgr::ins();
    // Tested before the period's row is read, since the next line requires one.
    if (periods.GetActivityState() != ActivityState::During || DB::Pass().isBuy()) return setActive(false);
    const cfbt_stores& cfg = DataCfg::cfbt_storess().at(checked::require(periods.GetPassPeriadCfg()).storeId);
    self().get<GoldPassOffer>()->show(cfg, "Banner", {this, [this] { setActive(false); }});
}
