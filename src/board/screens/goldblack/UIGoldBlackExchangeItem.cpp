#include "board/screens/goldblack/UIGoldBlackExchangeItem.h"

#include "assets/ResourceLoader.h"
#include "board/screens/goldblack/GoldBlackExchangeButton.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/modules/board/GoldBlack.h"
#include "data/player/User.h"
#include "economy/rewards/OwedRewards.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardPop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"

COMPONENT(UIGoldBlackExchangeItem);

namespace {

constexpr const char* priceTag = "Exchange";

// Gems wait for the server, so the answer may come after the shop has closed.
void deliver(const cfg_goldblack_exchange& offer, const RewardData& reward, const Ref<UIGoldBlackExchangeItem>& entry) {
    // Until then the price is written down, so that it also comes back if the game ends first.
    const OwedRewards::Ticket deposit =
        OwedRewards::ins().promise({RewardData().setMyItem(offer.itemType, offer.price)}, priceTag);
    const auto count = [id = offer.id, entry, deposit](Ref<RewardPop>) {
        OwedRewards::ins().cancel(deposit);
        DB::GoldBlack().GoldExchangeDict.Increase(id, 1);
        if (entry) entry->RefreshItem();
        GoldBlackExchangeButton::refreshShown();
        LogEvent::ins().BlackGoldExchange_Reward(id);
    };
    const auto refund = [deposit] { OwedRewards::ins().pay(deposit, true); };
    RewardPop::tryShow(reward, "GoldBlackScoreExchange", count, false, refund);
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
