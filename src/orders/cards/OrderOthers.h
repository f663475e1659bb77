#pragma once

#include "orders/cards/OrderBase.h"

class Button;

// Once the day's free special orders are used up, this card offers another at the price of gems or an ad.
class OrderOthers : public OrderBase {
public:
    bool refresh() override { return true; }
    // Buys with gems.
    void speedUp();

private:
    void setInfo() override;
    void setReward() override {}
    void onClosed() override;
    void watchAd();
    void onBought(int gemsPaid);
    void countShown();

    Ref<Button> FIELD(speedUpButton);
    Ref<Button> FIELD(adButton);
    Ref<Text> FIELD(price);

    int priceGem = 0;
    bool isCounted = false;
};
