#pragma once

#include "orders/cards/OrderBase.h"

class Button;

// The card that gives a surprise for watching an ad.
class OrderAd : public OrderBase {
public:
    bool refresh() override { return false; }

private:
    void setInfo() override;
    void setReward() override {}
    void onClosed() override;
    void watchAd();
    void onAdWatched();
    static void getAdReward();

    Ref<Button> FIELD(adBtn);

    bool getReward = false;
};
