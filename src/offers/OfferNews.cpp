#include "offers/OfferNews.h"

#include "economy/rewards/OwedRewards.h"
#include "framework/events/EEvent.h"

void OfferNews::raise(const OfferNews& news) {
    EEvent::ins().Emit(EEventName::OnOfferNews, news);
}

void OfferNews::grantEarned(const std::vector<RewardData>& rewards, const std::string& tag) {
    // Booked now and paid once; gems that the server refuses stay owed, and show when they are paid.
    const Callback<> show{[rewards, tag] { raise({.kind = Kind::RewardsShown, .rewards = rewards, .tag = tag}); }};
    OwedRewards::ins().grant(rewards, tag, false, show);
}
