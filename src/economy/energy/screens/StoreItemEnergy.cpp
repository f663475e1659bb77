#include "economy/energy/screens/StoreItemEnergy.h"

#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/player/Store.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/counters/screens/ItemCountButton.h"
#include "economy/energy/StoreEnergyBuyManager.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardFly.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"

COMPONENT(StoreItemEnergy);
COMPONENT(StoreEnergyBuyItem);

namespace {

StoreEnergyBuyType buyTypeOf(const cfbt_storesEnergy& config) {
    return static_cast<StoreEnergyBuyType>(config.buyType);
}

const char* GetLogEventBuyType(const cfbt_storesEnergy& config) {
    switch (buyTypeOf(config)) {
        case StoreEnergyBuyType::Gems: return "Gems";
        case StoreEnergyBuyType::Ad: return "Ad";
        case StoreEnergyBuyType::Gold: return "Coins";
    }
    return "unknown";
}

void handOver(const cfbt_storesEnergy& config, const RewardData& goods, int price, Vec2 from) {
    constexpr float itemFlyScale = 0.7f;
    if (goods.type == RewardType::Product) {
        RewardFly::ProductFlyCount(goods.id, goods.count, "store", from);
    } else {
        RewardFly::ItemFly(goods.itemType, goods.count, "Shopping", from)->setScale(Vec2(itemFlyScale));
    }
    LogEvent::ins().Shoping_Item_Reward(fmt::format("{0}|{1}", goods.id, goods.count), price,
                                        GetLogEventBuyType(config));
    StoreEnergyBuyManager::Instance().OnEnergyBuyFinished(config);
}

}  // namespace

void StoreItemEnergy::refresh() {
    const std::vector<Ref<Node>> items = getItems();
    for (size_t i = 0; i < items.size(); ++i) {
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
    _goodsInfoBtn->onClick.replace({this, [this] { RewardUtils::openMergeChain(goods->id); }});

    _buyBtn->onClick.replace({this, &StoreEnergyBuyItem::OnBuyClick});
    _gemsImage->setActive(buyTypeOf(config) == StoreEnergyBuyType::Gems);
    _adImage->setActive(buyTypeOf(config) == StoreEnergyBuyType::Ad);
    _goldIcon->setActive(buyTypeOf(config) == StoreEnergyBuyType::Gold);
    self().setState("ad", _adImage->isActive());
    RefreshView();
}

void StoreEnergyBuyItem::RefreshView() {
    StoreEnergyBuyManager::Instance().CheckClearToDayData();
    _goodsPrice = StoreEnergyBuyManager::Instance().GetBuyEnergyPrice(*_config);
    _buyPriceLabel->setText(_adImage->isActive() ? GWord::Free() : GUtils::SetNumberValueUnit(_goodsPrice));
    StartCdTime();
    _buyPriceLabel->setActive(!isCDing);
    _cdTimeLabel->setActive(isCDing);
    _buyBtn->setInteractable(goods && !isCDing && DB::Store().IsToDayCanBuy(*_config));
}

void StoreEnergyBuyItem::StartCdTime() {
    int64_t wait = 0;
    isCDing = StoreEnergyBuyManager::Instance().IsEnterCdTime(*_config, wait);
    countdown.kill();
    if (isCDing) countdown = GUtils::CDTimer(_cdTimeLabel, wait, {this, &StoreEnergyBuyItem::RefreshView});
}

void StoreEnergyBuyItem::OnBuyClick() {
    if (isCDing || !goods) return;
    // By the time that an ad ends, this view may show another entry or be gone.
    const auto onPaid = [view = Ref(this), config = _config, sold = *goods, price = _goodsPrice,
                         from = _goodsImage->node()->worldPosition()] {
        handOver(*config, sold, price, from);
        if (!view) return;
        if (sold.type == RewardType::MyItem) view->_buyBtn->node()->get<ItemCountButton>()->setNeedValue(price);
        view->RefreshView();
    };
    const auto pay = [&](MyItemType currency) {
        DB::User().changeItem(currency, -_goodsPrice, "ShoppingEnergy", onPaid);
    };

    switch (buyTypeOf(*_config)) {
        case StoreEnergyBuyType::Gems: return pay(MyItemType::Gems);
        case StoreEnergyBuyType::Gold: return pay(MyItemType::Gold);
        case StoreEnergyBuyType::Ad:
            if (DBUtils::CheckLoginAndNet()) Ads::rewardShow(ADPlacementReward::StoreAdExchangeGems, onPaid);
            return;
    }
    Log::error("Energy store row {} has the unknown buyType {}", _config->id, _config->buyType);
}
