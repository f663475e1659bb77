/*
 * Pays bought rewards and energy through OwedRewards and announces them on the event bus. Each
 * grant passes a callback that raises the news, so the flight follows the payment. The callback
 * holds copies of the rewards, tag and position, because it may run after the caller's own are
 * gone.
 */
#include "economy/EconomyNews.h"

#include "economy/rewards/OwedRewards.h"
#include "framework/events/EEvent.h"

void EconomyNews::raise(const EconomyNews& news) {
    EEvent::ins().Emit(EEventName::OnEconomyNews, news);
}

void EconomyNews::grantBought(const std::vector<RewardData>& rewards, const std::string& tag, Vec2 from) {
    const Callback<> fly{
        [rewards, tag, from] { raise({.kind = Kind::BoughtFlies, .rewards = rewards, .tag = tag, .from = from}); }};
    OwedRewards::ins().grant(rewards, tag, false, fly);
}

void EconomyNews::grantEnergy(MyItemType kind, int amount, const std::string& tag, Vec2 from) {
    const std::vector<RewardData> energy{RewardData().setMyItem(kind, amount)};
    const Callback<> fly{
        [energy, tag, from] { raise({.kind = Kind::EnergyFlies, .rewards = energy, .tag = tag, .from = from}); }};
    OwedRewards::ins().grant(energy, tag, false, fly);
}
