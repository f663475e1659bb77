/*
 * Draws the exchange page and turns its buttons into calls on ExchangeManager and the saved
 * exchange data. Opening, trading, buying a slot, refreshing and a timer that has run out all end
 * in showOffers(), which redraws the page from the offers it is given. Cells are cloned when
 * needed, then kept and reused. A tick each second runs while there are offers, and stops when the
 * page is disabled.
 */
#include "economy/store/screens/StoreExchange.h"

#include "board/screens/hud/WordFly.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/modules/board/Exchange.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/store/ExchangeManager.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"

COMPONENT(StoreExchangeItem);
COMPONENT(StoreExchange);

void StoreExchangeItem::InitData(const ExchangeData& data, Callback<> exchangeCallback) {
    _data = data;
    _exchangeCallback = std::move(exchangeCallback);
    RewardData().setProduct(data.materialId, 1).setIcon(_imageMaterial);
    RewardData().setProduct(data.targetId, 1).setIcon(_imageTarget);
    _textPrice->setText(std::to_string(data.price));

    // Only chooses which of the two buttons shows. Whether the trade goes ahead is tested again in
    // exchangeClick(), at the time of the tap and with the configured count.
    const bool hasOneToSpare = ExchangeManager::ins().hasMaterialAmong(data, 2);
    _buttonExchange->setActive(hasOneToSpare);
    _buttonCantExchange->setActive(!hasOneToSpare);
    // Replaced and not added: a cell is filled again at each redraw, and handlers that piled up
    // would trade several times on one tap.
    _buttonExchange->onClick.replace({this, &StoreExchangeItem::exchangeClick});
    _buttonCantExchange->onClick.replace({this, &StoreExchangeItem::refuse});
}

void StoreExchangeItem::exchangeClick() {
    ExchangeManager& exchange = ExchangeManager::ins();
    if (!exchange.hasMaterialAmong(_data, cf_const::values().exchangeCountSameType)) return refuse();
    exchange.exchange(_data, _imageTarget->node()->worldPosition(), _exchangeCallback);
}

void StoreExchangeItem::refuse() {
    // Both buttons can lead here, so the tip is placed at the one that is showing.
    const Ref<Button> tapped = _buttonExchange->isRunning() ? _buttonExchange : _buttonCantExchange;
    WordFly::ShowCommonTips(GWord::get("lang1756"), tapped->node()->worldPosition());
}

void StoreExchange::onCreate() {
    _buttonBuySlot->onClick.add({this, &StoreExchange::buySlotClick});
    _buttonRefreshByGems->onClick.add({this, &StoreExchange::refreshByGemsClick});
    _buttonRefreshByAd->onClick.add(
        {this, [this] {
             Ads::rewardShow(ADPlacementReward::OutputRefresh, {this, &StoreExchange::renew});
         }});
}

void StoreExchange::onDisable() {
    GTimer::ins().removeTick({this, &StoreExchange::tick});
}

void StoreExchange::show() {
    ExchangeManager::ins().IsUnlocked() ? UpdateItems(false) : showLocked();
    LogEvent::ins().Permutation_Click();
}

void StoreExchange::showLocked() {
    // An empty list hides the cells, the slot offer and the refresh buttons, and leaves no tick
    // running.
    showOffers({});
    LanguageExtend::SetLang(_textNotUnlockTips, "lang1715");
}

void StoreExchange::UpdateItems(bool isAddSlot) {
    showOffers(ExchangeManager::ins().GetExchangeData(isAddSlot));
    LanguageExtend::SetLang(_textNotUnlockTips, "lang1757");
}

void StoreExchange::showOffers(const std::vector<ExchangeData>& offers) {
    // The cache only grows. Going from 3 offers to 5 clones two more cells; going back to 3 hides
    // those two and keeps them for later.
    while (_itemCaches.size() < offers.size()) {
        _itemCaches.push_back(_item->node()->clone(_item->node()->parent())->get<StoreExchangeItem>());
    }
    for (size_t i = 0; i < _itemCaches.size(); ++i) {
        _itemCaches[i]->setActive(i < offers.size());
        // After a trade the whole page is drawn again, since the material used may have served
        // other offers too.
        if (i < offers.size()) _itemCaches[i]->InitData(offers[i], {this, [this] { UpdateItems(false); }});
    }

    const ExchangeManager& exchange = ExchangeManager::ins();
    const bool hasOffers = !offers.empty();
    _noItemsTips->setActive(!hasOffers);
    _describe->setActive(hasOffers);
    _butSlotRoot->setActive(hasOffers && exchange.canBuySlot());
    _textPriceBuySlot->setText(std::to_string(exchange.slotPrice()));
    _refreshRoot->setActive(hasOffers);
    _textRefreshGemsCost->setText(std::to_string(exchange.renewalPrice()));
    _buttonRefreshByAd->setActive(Ads::IsCanShowRewardAd(ADPlacementReward::OutputRefresh));

    // Removed before the early return, so that a page without offers does not tick, and a redraw
    // does not add a second timer.
    GTimer::ins().removeTick({this, &StoreExchange::tick});
    if (!hasOffers) return;
    GTimer::ins().addTick({this, &StoreExchange::tick}, 1, "store exchange tick");
    tick();
}

void StoreExchange::tick() {
    const int64_t left = ExchangeManager::ins().secondsToAutoRefresh();
    // At zero the offers are fetched again, and showOffers() calls tick() at once. This comes to
    // rest only when the fetch has moved the next refresh ahead or gives no offers.
    left > 0 ? _textRefreshTime->setText(GUtils::GetFormatTime(left, true)) : UpdateItems(false);
}

void StoreExchange::buySlotClick() {
    const auto onPaid = [this] {
        // Raised before the redraw, which reads canBuySlot() and slotPrice() for the next slot.
        // The log gets the new count: after two earlier purchases it reports 3.
        ++DB::Exchange().BuySlot;
        UpdateItems(true);
        LogEvent::ins().Permutation_Slot_Buy(DB::Exchange().BuySlot);
    };
    DB::User().changeItem(MyItemType::Gems, -ExchangeManager::ins().slotPrice(), "OutputLattice", {this, onPaid});
}

void StoreExchange::refreshByGemsClick() {
    const auto onPaid = [this] {
        // Raised before renew(), whose redraw shows the price of the next refresh.
        ++DB::Exchange().GemsRefreshDayCount;
        renew();
    };
    DB::User().changeItem(MyItemType::Gems, -ExchangeManager::ins().renewalPrice(), "OutputRefresh", {this, onPaid});
}

void StoreExchange::renew() {
    // The old offers are dropped before UpdateItems() asks for the list. The advert and the gems
    // both end here, but only the gems raise the day's count.
    ExchangeManager::ins().ResetExchangeData();
    UpdateItems(false);
}
