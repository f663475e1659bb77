/*
 * Shows the energy tab's entries and starts their purchases. StoreItemEnergy hands each sub-view a
 * row; UpdateItem sets what depends on the row alone, and RefreshView sets what changes with time
 * and purchases: price, wait and whether the button works. RefreshView runs again after a purchase
 * and at the end of a countdown, and it reads _config, so UpdateItem has to come first.
 */
#include "economy/energy/screens/StoreItemEnergy.h"

#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/player/Store.h"
#include "economy/counters/screens/ItemCountButton.h"
#include "economy/energy/StoreEnergyBuyManager.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"

COMPONENT(StoreItemEnergy);
COMPONENT(StoreEnergyBuyItem);

namespace {

StoreEnergyBuyType buyTypeOf(const cfbt_storesEnergy& config) {
    return static_cast<StoreEnergyBuyType>(config.buyType);
}

}  // namespace

void StoreItemEnergy::refresh() {
    const std::vector<Ref<Node>> items = getItems();
    for (size_t i = 0; i < items.size(); ++i) {
        // Sub-views beyond the list are hidden: with four views and three rows, the last one is
        // switched off and not updated.
        items[i]->setActive(i < model.cfgEnergyList.size());
        if (items[i]->isActive()) items[i]->get<StoreEnergyBuyItem>()->UpdateItem(*model.cfgEnergyList[i]);
    }
}

void StoreEnergyBuyItem::UpdateItem(const cfbt_storesEnergy& config) {
    _config = &config;
    const std::vector<RewardData> rewards = RewardUtils::GetRewardsByRewardID(config.rewardId, true, true);
    goods = rewards.empty() ? std::nullopt : std::optional(rewards.front());

    LanguageExtend::SetLang(_goodsNameLabel, config.name);
    _goodsImage->setActive(goods.has_value());
    _goodsNumLabel->setActive(goods && goods->count > 0);
    if (goods) goods->setIconAndNum(_goodsImage, _goodsNumLabel);
    _goodsInfoBtn->setActive(goods && goods->type == RewardType::Product);
    // Reads `goods` at the tap without a test; the button is active only when there is a product.
    _goodsInfoBtn->onClick.replace({this, [this] { RewardUtils::openMergeChain(goods->id); }});

    _buyBtn->onClick.replace({this, &StoreEnergyBuyItem::OnBuyClick});
    _gemsImage->setActive(buyTypeOf(config) == StoreEnergyBuyType::Gems);
    _adImage->setActive(buyTypeOf(config) == StoreEnergyBuyType::Ad);
    _goldIcon->setActive(buyTypeOf(config) == StoreEnergyBuyType::Gold);
    self().setState("ad", _adImage->isActive());
    // Comes last because RefreshView reads from _adImage whether the entry is free.
    RefreshView();
}

void StoreEnergyBuyItem::RefreshView() {
    StoreEnergyBuyManager::Instance().CheckClearToDayData();
    _goodsPrice = StoreEnergyBuyManager::Instance().GetBuyEnergyPrice(*_config);
    _buyPriceLabel->setText(_adImage->isActive() ? GWord::Free() : GUtils::SetNumberValueUnit(_goodsPrice));
    // Sets isCDing, which the three lines below depend on. Price and countdown share the button's
    // place, so one of them shows at a time.
    StartCdTime();
    _buyPriceLabel->setActive(!isCDing);
    _cdTimeLabel->setActive(isCDing);
    // IsToDayCanBuy is asked as well as isCDing, so a row at its daily limit stays locked whatever
    // the countdown says.
    _buyBtn->setInteractable(goods && !isCDing && DB::Store().IsToDayCanBuy(*_config));
}

void StoreEnergyBuyItem::StartCdTime() {
    int64_t wait = 0;
    isCDing = StoreEnergyBuyManager::Instance().IsEnterCdTime(*_config, wait);
    // Ends the countdown of the previous row or refresh, which would otherwise go on writing to
    // the same label.
    countdown.kill();
    // RefreshView at the end works out the wait afresh, so the button opens, or a new countdown
    // starts if a wait remains.
    if (isCDing) countdown = GUtils::CDTimer(_cdTimeLabel, wait, {this, &StoreEnergyBuyItem::RefreshView});
}

void StoreEnergyBuyItem::OnBuyClick() {
    if (isCDing || !goods) return;
    // By the time that an ad ends, this view may show another entry or be gone.
    const auto bought = [this, isItem = goods->type == RewardType::MyItem, price = _goodsPrice] {
        // The price is the one captured at the tap, since RefreshView may replace _goodsPrice with
        // the next step.
        if (isItem) _buyBtn->node()->get<ItemCountButton>()->setNeedValue(price);
        RefreshView();
    };
    StoreEnergyBuyManager::Instance().Buy(*_config, _goodsImage->node()->worldPosition(), {this, bought});
}
