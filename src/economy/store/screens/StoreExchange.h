#pragma once

#include "data/records/ExchangeData.h"
#include "platform/scene/Component.h"

class Button;
class Image;
class Text;

// One offer of the generator exchange. Taking it does not use it up.
class StoreExchangeItem : public Component {
public:
    void InitData(const ExchangeData& data, Callback<> exchangeCallback);

private:
    void exchangeClick();
    void refuse();

    // A tap on either opens its merge chain.
    Ref<Image> FIELD(_imageMaterial);
    Ref<Image> FIELD(_imageTarget);
    Ref<Text> FIELD(_textPrice);
    Ref<Button> FIELD(_buttonExchange);
    Ref<Button> FIELD(_buttonCantExchange);

    ExchangeData _data;
    Callback<> _exchangeCallback;
};

// The store's page of generator exchanges.
class StoreExchange : public Component {
public:
    void show();

    void onCreate() override;
    void onDisable() override;

private:
    void showLocked();
    void UpdateItems(bool isAddSlot);
    void showOffers(const std::vector<ExchangeData>& offers);
    void tick();
    void buySlotClick();
    void refreshByGemsClick();
    void renew();

    // The pattern of an offer.
    Ref<StoreExchangeItem> FIELD(_item);
    Ref<Node> FIELD(_describe);
    Ref<Node> FIELD(_noItemsTips);
    Ref<Text> FIELD(_textNotUnlockTips);
    Ref<Node> FIELD(_butSlotRoot);
    Ref<Button> FIELD(_buttonBuySlot);
    Ref<Text> FIELD(_textPriceBuySlot);
    Ref<Node> FIELD(_refreshRoot);
    Ref<Button> FIELD(_buttonRefreshByAd);
    Ref<Button> FIELD(_buttonRefreshByGems);
    Ref<Text> FIELD(_textRefreshGemsCost);
    Ref<Text> FIELD(_textRefreshTime);

    std::vector<Ref<StoreExchangeItem>> _itemCaches;
};
