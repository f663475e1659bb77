/*
 * Announces news of the chance games on the event bus, and pays earned rewards through the owed
 * rewards before announcing them.
 */
#include "chance/ChanceNews.h"

#include "economy/rewards/OwedRewards.h"
#include "framework/events/EEvent.h"

void ChanceNews::raise(const ChanceNews& news) {
    EEvent::ins().Emit(EEventName::OnChanceNews, news);
}

void ChanceNews::grantEarned(const std::vector<RewardData>& rewards, const std::string& tag, Callback<> closed,
                             Callback<> owed) {
    // Booked now and paid once; gems that the server refuses stay owed.
    const OwedRewards::Ticket ticket = OwedRewards::ins().promise(rewards, tag);
    // Captures by value, since the payment may finish after the caller's arguments are gone.
    const Callback<> show{[rewards, tag, closed] {
        raise({.kind = Kind::RewardsShown, .rewards = rewards, .tag = tag, .closed = closed});
    }};
    OwedRewards::ins().pay(ticket, false, show, std::move(owed));
}
