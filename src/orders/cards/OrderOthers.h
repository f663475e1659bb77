#pragma once

#include "orders/cards/OrderBase.h"

class Button;

// The card that sells one more special order, for gems or an ad, once the day's free ones are used up.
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

    Ref<Button> FIELD(speedUpButton);
    Ref<Button> FIELD(adButton);
    Ref<Text> FIELD(price);

    int priceGem = 0;
};
