/*
 * Keeps the red dot of the exchange button in step with the player's balance and the exchanges
 * already made. The dot is worked out afresh at the start, on each change of the gold-black item,
 * and through refreshShown when the offers or their counts have changed.
 */
#include "board/screens/goldblack/GoldBlackExchangeButton.h"

#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/board/GoldBlack.h"
#include "data/player/User.h"

COMPONENT(GoldBlackExchangeButton);

void GoldBlackExchangeButton::start() {
    DB::User().onChangeItemAdd({this, &GoldBlackExchangeButton::onItemChanged});
    Refresh();
}

void GoldBlackExchangeButton::refreshShown() {
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    // Without an active board, or on one that lacks this button, there is nothing to refresh.
    if (const auto button = battle ? battle->node()->getInChildren<GoldBlackExchangeButton>() : nullptr)
        button->Refresh();
}

void GoldBlackExchangeButton::onItemChanged(MyItemType kind, int, int, const std::string&) {
    if (kind == MyItemType::GoldBlack) Refresh();
}

void GoldBlackExchangeButton::Refresh() const {
    const int balance = DB::User().getItem(MyItemType::GoldBlack);
    _redPoint->setActive(std::ranges::any_of(DataCfg::cfg_goldblack_exchanges(), [&](const auto& offer) {
        return offer.price < balance && DB::GoldBlack().GetGoldBlackExchangeCount(offer.id) < offer.exchangCountLimit;
    }));
}
