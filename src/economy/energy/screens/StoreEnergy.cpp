/*
 * Runs the energy dialog: one offer for gems, one for an ad, and a row of direct-energy gift
 * entries. Gem and ad sales go through StoreEnergyBuyManager, whose callbacks set hasBuy and close
 * the dialog, while gift entries go through StoresMgr and leave it open. hasBuy then decides in
 * close whether the energy gift pops up. Price and ads left are tied to priceDay and are read
 * again when the day changes.
 */
#include "economy/energy/screens/StoreEnergy.h"

#include "assets/ResourceLoader.h"
#include "config/cf_const.h"
#include "config/rows/OfferRows.h"
#include "config/rows/StoreRows.h"
#include "economy/ads/Ads.h"
#include "economy/ads/RewardAdsCounter.h"
#include "economy/energy/StoreEnergyBuyManager.h"
#include "economy/energy/screens/StoreItemDirectEnergy.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "offers/StoresMgr.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/GiftUtils.h"
#include "offers/gifts/screens/GiftPopBase.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(StoreEnergy);

namespace {

int64_t today() {
    return DateTimeExtend::TotalDays(GTimeServer::Now());
}

}  // namespace

void StoreEnergy::setup() {
    closeBtn->onClick.add({this, &StoreEnergy::close});
    buyBtn->onClick.add({this, &StoreEnergy::buyClick});
    adBtn->onClick.add({this, &StoreEnergy::adClick});

    // Null when no row is flagged for the dialog; the buy card is then hidden and `price` stays 0.
    GemsEnergyConfig = StoreEnergyBuyManager::Instance().GetStoreEnergyConfig();
    buyCard->setActive(GemsEnergyConfig);
    buyAmountTxt->setText(fmt::format("+{}", cf_const::values().energyGotByGem));
    adAmountTxt->setText(fmt::format("+{}", cf_const::values().energyGotByAd));
    refresh();

    mainIconEnergy->setActive(selfType == MyItemType::Energy);
    mainIconEnergyExtra->setActive(selfType == MyItemType::EnergyExtra);
    for (const Ref<Image>& icon : icons) ResourceLoader::GetMyItemIcon(icon, selfType);
    InitDirectEnergyGift();
}

void StoreEnergy::refresh() {
    StoreEnergyBuyManager& store = StoreEnergyBuyManager::Instance();
    // Must come before the price is read, because the price depends on the day's count that this
    // may reset.
    store.CheckClearToDayData();
    priceDay = today();
    if (GemsEnergyConfig) price = store.GetBuyEnergyPrice(*GemsEnergyConfig);
    priceTxt->setText(std::to_string(price));

    const RewardAdsCounter& ads = RewardAdsCounter::Instance();
    adCard->setActive(Ads::IsCanShowRewardAd(ADPlacementReward::AdEnergy));
    // Both the placement's own limit and the day's total apply, so the smaller counts: 5 left here
    // but 2 in total shows 2.
    const int adsLeft = std::min(ads.GetResidueAdCount(ADPlacementReward::AdEnergy), ads.GetToDayResidueTotalAdCount());
    LanguageExtend::SetLang(adsLeftTxt, "Energy_AdsLeft", adsLeft);
}

void StoreEnergy::update() {
    // Catches a dialog left open past the end of the day. refresh sets priceDay, so this runs once
    // per change of day.
    if (priceDay != today() && !isClosing) refresh();
}

void StoreEnergy::buyClick() {
    const auto bought = [this] {
        // Set before close, which reads it to decide on the gift.
        hasBuy = true;
        close();
    };
    StoreEnergyBuyManager::Instance().BuyEnergy(selfType, imagePos->worldPosition(), {this, bought});
}

// A watched ad pays even if the dialog has been closed meanwhile.
void StoreEnergy::adClick() {
    const auto watched = [this] {
        hasBuy = true;
        close();
        // close does nothing if the dialog is already closing, but the ad card and the ads left
        // are still brought up to date.
        refresh();
    };
    StoreEnergyBuyManager::Instance().WatchForEnergy(selfType, imagePos->worldPosition(), {this, watched});
}

void StoreEnergy::InitDirectEnergyGift() {
    const cf_gift* gift = GiftUtils::getConfigByGearType(GiftGearType::ConditionDirectEnergy);
    directGiftId = gift ? gift->id : 0;
    std::vector<int> storeIds = gift ? GUtils::strSplit2Int(gift->storeIdMore, '|') : std::vector<int>();
    // Gives each item exactly one id: with three items, two ids are padded with a 0, and a fourth
    // id would be dropped. A 0 means no offer, and without a gift row all are 0.
    storeIds.resize(items.size());

    bool hasOffers = false;
    for (size_t i = 0; i < items.size(); ++i) {
        // The test for 0 comes first, so Init is not called for an empty slot. An id that the
        // tables cannot resolve hides its item as well.
        const bool isOffered =
            storeIds[i] != 0 && items[i]->Init(storeIds[i], {this, &StoreEnergy::BuyDirectEnergyGift});
        items[i]->setActive(isOffered);
        hasOffers |= isOffered;
    }
    directEnergyGiftRoot->setActive(hasOffers);
    self().setState("offers", hasOffers);
}

// The offers are the entries of their gift row, which a take books as bought: a row that is offered once is gone then.
void StoreEnergy::BuyDirectEnergyGift(const cfbt_stores& config) {
    if (directGiftId != 0) GiftManager::ins().dialogTakes(directGiftId, config.id);
    // If the entry is not taken, nothing is logged and hasBuy stays as it was, so closing can
    // still lead to the gift.
    if (!StoresMgr::TakeEntry(config)) return;
    LogEvent::ins().Gift_Buy(std::to_string(config.id));
    hasBuy = true;
    // Reads the gift row again, since the entry just taken may no longer be on offer.
    InitDirectEnergyGift();
}

void StoreEnergy::close() {
    // Keeps a second call from popping the gift twice.
    if (isClosing) return;
    BasePop::close();
    if (hasBuy) return;
    // An open gift dialog is removed first, so that the one popped next does not join it.
    GUIManager::findRemove<GiftPopBase>();
    GiftManager::ins().PopEnergyGift();
}
