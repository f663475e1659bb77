#pragma once

#include <set>

#include "config/RewardData.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"
#include "platform/core/Signal.h"

struct OwedReward;

// Sees to it that a reward which the player has paid for or used up is granted exactly once. It is written into the
// save before it is granted, and struck out in the frame in which that succeeds. Whatever is left there, because the
// server refused its gems or the game ended first, is granted when the server next answers.
class OwedRewards : public GSingleton<OwedRewards> {
public:
    using Ticket = int;

    void setup() override;
    // At start-up: takes up what the last run left owed.
    void resume();

    // Grants the rewards now if it can, and else owes them.
    void grant(const std::vector<RewardData>& rewards, const std::string& tag, bool isNotify, Callback<> succCall = {},
               Callback<> owedCall = {});

    // The two halves of `grant`, for a reward that is earned now and handed over in a moment.
    [[nodiscard]] Ticket promise(const std::vector<RewardData>& rewards, const std::string& tag);
    void pay(Ticket ticket, bool isNotify, Callback<> succCall = {}, Callback<> owedCall = {});
    // Takes back a booking that is not to be paid.
    void cancel(Ticket ticket);

    // Raised as each reward is booked, before it is paid; as a booking is taken back unpaid; and once it is paid,
    // whoever paid it.
    Signal<const OwedReward&> Promised;
    Signal<const OwedReward&> Withdrawn;
    Signal<const OwedReward&> Paid;

    // Whether a booking is still to be paid.
    [[nodiscard]] bool isOwed(Ticket ticket) const;

private:
    void leaveOwed(Ticket ticket);
    // Strikes the booking out, once it has been paid or is taken back.
    void strike(Ticket ticket);
    void settle(bool serverAnswered);
    void onAccountChanged();
    void signInWhileOwed();

    // Those that somebody is about to pay, or is paying.
    std::set<Ticket> inHand;
    Ticket lastTicket = 0;
};
