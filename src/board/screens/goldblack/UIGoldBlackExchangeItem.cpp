#include "board/screens/goldblack/UIGoldBlackExchangeItem.h"

#include "assets/ResourceLoader.h"
#include "board/screens/goldblack/GoldBlackExchangeButton.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/modules/board/GoldBlack.h"
#include "data/player/User.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardPop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"

COMPONENT(UIGoldBlackExchangeItem);

namespace {

constexpr const char* priceTag = "Exchange";

// The price is paid: the reward is booked with the entry's count, in one step, so that it is paid once however the game
// ends. Gems that the server refuses stay owed, and show when it has answered.
void deliver(const cfg_goldblack_exchange& offer, const RewardData& reward, const Ref<UIGoldBlackExchangeItem>& entry) {
    DB::GoldBlack().GoldExchangeDict.Increase(offer.id, 1);
    RewardPop::tryShowEarned({reward}, "GoldBlackScoreExchange");
    if (entry) entry->RefreshItem();
    GoldBlackExchangeButton::refreshShown();
    LogEvent::ins().BlackGoldExchange_Reward(offer.id);
}

}  // namespace

void UIGoldBlackExchangeItem::InitItem(const cfg_goldblack_exchange& cfg) {
    _cfg = &cfg;
    ResourceLoader::GetMyItemIcon(_exchangeTypeImage, cfg.itemType);
    if (cfg.isProduct == 1) {
        reward.setProduct(cfg.exchangeId, cfg.exchangeOnceNum);
    } else {
        reward.setMyItem(static_cast<MyItemType>(cfg.exchangeId), cfg.exchangeOnceNum);
    }
    RewardUtils::SetProductInfo(_productCell, reward, false, {}, {}, false);
    _exchangeBtn->onClick.add({this, &UIGoldBlackExchangeItem::OnExchangeClick});
    RefreshItem();
}

void UIGoldBlackExchangeItem::RefreshItem() const {
    const int left = std::max(_cfg->exchangCountLimit - DB::GoldBlack().GetGoldBlackExchangeCount(_cfg->id), 0);
    _priceLabel->setText(std::to_string(_cfg->price));
    _exchangeProgressLabel->setText(fmt::format("{}/{}", left, _cfg->exchangCountLimit));
    _exchangeBtn->setInteractable(left > 0);
    self().setState("soldOut", left == 0);
}

void UIGoldBlackExchangeItem::OnExchangeClick() {
    if (!DBUtils::CheckLoginAndNet()) return;
    DB::User().changeItem(_cfg->itemType, -_cfg->price, priceTag,
                          [offer = _cfg, reward = reward, entry = Ref(this)] { deliver(*offer, reward, entry); });
}
