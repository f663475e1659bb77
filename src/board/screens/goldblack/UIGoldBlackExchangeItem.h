/*
 * Declares a shop entry, which InitItem must set up before it can be refreshed or clicked.
 */
#pragma once

#include "config/RewardData.h"
#include "platform/scene/Node.h"

class Button;
struct cfg_goldblack_exchange;

// One offer of the gold-black shop.
class UIGoldBlackExchangeItem : public Component {
public:
    void InitItem(const cfg_goldblack_exchange& cfg);
    void RefreshItem() const;

private:
    void OnExchangeClick();

    Ref<Button> FIELD(_exchangeBtn);
    Ref<Image> FIELD(_exchangeTypeImage);
    Ref<Text> FIELD(_priceLabel);
    Ref<Text> FIELD(_exchangeProgressLabel);
    Ref<Node> FIELD(_productCell);

    // Points to the caller's row without copying it, so the row must outlive the entry.
    const cfg_goldblack_exchange* _cfg = nullptr;
    RewardData reward;
};
