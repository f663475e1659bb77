#include "activities/ActivityNews.h"

#include "economy/rewards/OwedRewards.h"
#include "framework/events/EEvent.h"

void ActivityNews::raise(const ActivityNews& news) {
    EEvent::ins().Emit(EEventName::OnActivityNews, news);
}

void ActivityNews::grantEarned(const std::vector<RewardData>& rewards, const std::string& tag) {
    // Booked now and paid once; gems that the server refuses stay owed, and show when they are paid.
    const OwedRewards::Ticket ticket = OwedRewards::ins().promise(rewards, tag);
    const Callback<> show{[rewards, tag] { raise({.kind = Kind::RewardsShown, .rewards = rewards, .tag = tag}); }};
    OwedRewards::ins().pay(ticket, false, show);
}
