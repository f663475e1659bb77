#pragma once

#include <optional>

#include "economy/rewards/OwedRewards.h"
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
    void onDestroy() override;
    void watchAd();
    void onAdWatched();
    // Draws the surprise and writes it into the save, in the frame in which the order goes.
    void promiseAdReward();
    void getAdReward();

    Ref<Button> FIELD(adBtn);

    bool getReward = false;
    // The surprise is the player's from the end of the ad, though it is shown only when the card has shrunk away.
    std::optional<OwedRewards::Ticket> adReward;
    RewardData adPrize;
};
