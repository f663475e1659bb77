/*
 * Draws one offer of the shop and passes a click on to the exchange. InitItem keeps the offer and
 * draws its reward, and RefreshItem draws the price, the number left and the sold-out state. After
 * an exchange the callback refreshes both the entry and the button on the board.
 */
#include "board/screens/goldblack/UIGoldBlackExchangeItem.h"

#include "assets/ResourceLoader.h"
#include "board/areas/GoldBlackExchangeManager.h"
#include "board/screens/goldblack/GoldBlackExchangeButton.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/board/GoldBlack.h"
#include "economy/rewards/RewardUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(UIGoldBlackExchangeItem);

void UIGoldBlackExchangeItem::InitItem(const cfg_goldblack_exchange& cfg) {
    _cfg = &cfg;
    ResourceLoader::GetMyItemIcon(_exchangeTypeImage, cfg.itemType);
    reward = GoldBlackExchangeManager::rewardOf(cfg);
    RewardUtils::SetProductInfo(_productCell, reward, false, {}, {}, false);
    _exchangeBtn->onClick.add({this, &UIGoldBlackExchangeItem::OnExchangeClick});
    RefreshItem();
}

void UIGoldBlackExchangeItem::RefreshItem() const {
    // With a limit of 3 and one exchange made, the label reads "2/3". A count above the limit
    // gives 0, so the entry still counts as sold out.
    const int left = std::max(_cfg->exchangCountLimit - DB::GoldBlack().GetGoldBlackExchangeCount(_cfg->id), 0);
    _priceLabel->setText(std::to_string(_cfg->price));
    _exchangeProgressLabel->setText(fmt::format("{}/{}", left, _cfg->exchangCountLimit));
    _exchangeBtn->setInteractable(left > 0);
    self().setState("soldOut", left == 0);
}

// The entry may be gone by the time that the price is taken.
void UIGoldBlackExchangeItem::OnExchangeClick() {
    GoldBlackExchangeManager::Instance().exchange(*_cfg, [entry = Ref(this)] {
        if (entry) entry->RefreshItem();
        // This runs even without the entry, since a used-up offer can change the red dot on the
        // board.
        GoldBlackExchangeButton::refreshShown();
    });
}
