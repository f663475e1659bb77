#include "economy/rewards/OwedRewards.h"

#include "board/grid/MapGenerateManager.h"
#include "board/live/GBattle.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/player/Store.h"
#include "data/player/User.h"
#include "data/sync/DataManager.h"
#include "economy/rewards/RewardGrant.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "services/mail/EmailManager.h"

namespace {

// How often a player who is not signed in is signed in again while gems are owed.
constexpr float signInRetrySeconds = 30;

DataCenter::DBList<OwedReward>& ledger() {
    return DB::Store().OwedRewards;
}

std::optional<OwedReward> findEntry(OwedRewards::Ticket ticket) {
    const auto entry = std::ranges::find(ledger(), ticket, &OwedReward::ticket);
    return entry == ledger().end() ? std::nullopt : std::optional(*entry);
}

bool needsServer(const OwedReward& entry) {
    return std::ranges::any_of(entry.rewards, [](const RewardData& reward) {
        return reward.itemType == MyItemType::Gems && reward.count > 0;
    });
}

// The upload queue keeps trying until the server answers, so one entry in it is all the polling that is needed.
// It also sets the server right if it did take the gems, and only its reply was lost.
void askServer() {
    DB::User()._SetItem(MyItemType::Gems, DB::User().getItem(MyItemType::Gems));
}

}  // namespace

void OwedRewards::setup() {
    DataManager::I().onAccepted.add({this, [this] { settle(true); }});
    // A reward mail stays until what it booked is paid.
    Paid.add({this, [](const OwedReward& entry) { EmailSystem::EmailManager::Instance().OnRewardPaid(entry.ticket); }});
    for (const OwedReward& entry : ledger()) lastTicket = std::max(lastTicket, entry.ticket);
    // A sign-in is the server's answer too, and one that takes the server's save posts nothing for a while.
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &OwedRewards::onAccountChanged});
    GTimer::ins().addTick({this, &OwedRewards::signInWhileOwed}, signInRetrySeconds, "OwedRewards sign-in");
}

void OwedRewards::onAccountChanged() {
    if (DataManager::I().bLogined) settle(true);
}

// Nothing reaches the server without an account, so gems owed to a player who could not sign in, the server being
// away, would wait for the next start. The sign-in is tried again until one succeeds and pays them.
void OwedRewards::signInWhileOwed() {
    if (DataManager::I().bLogined || std::ranges::none_of(ledger(), needsServer)) return;
    DBUtils::CheckGuestLogin();
}

void OwedRewards::resume() {
    settle(false);
    if (ledger().Count() > 0) askServer();
}

void OwedRewards::grant(const std::vector<RewardData>& rewards, const std::string& tag, bool isNotify,
                        Callback<> succCall, Callback<> owedCall) {
    pay(promise(rewards, tag), isNotify, std::move(succCall), std::move(owedCall));
}

OwedRewards::Ticket OwedRewards::promise(const std::vector<RewardData>& rewards, const std::string& tag) {
    const OwedReward entry{.ticket = ++lastTicket, .tag = tag, .rewards = rewards};
    ledger().Add(entry);
    inHand.insert(lastTicket);
    Promised(entry);
    return lastTicket;
}

void OwedRewards::pay(Ticket ticket, bool isNotify, Callback<> succCall, Callback<> owedCall) {
    // It is gone when the account has been deleted since the promise.
    const std::optional<OwedReward> entry = findEntry(ticket);
    if (!entry) return owedCall();

    const auto onPaid = [this, entry = *entry, succCall] {
        strike(entry.ticket);
        Paid(entry);
        succCall();
    };
    const auto onRefused = [this, ticket, owedCall] {
        leaveOwed(ticket);
        owedCall();
    };
    RewardGrant::save(entry->rewards, entry->tag, isNotify, {this, onPaid}, {this, onRefused});
}

bool OwedRewards::isOwed(Ticket ticket) const {
    return findEntry(ticket).has_value();
}

void OwedRewards::cancel(Ticket ticket) {
    const std::optional<OwedReward> entry = findEntry(ticket);
    strike(ticket);
    if (entry) Withdrawn(*entry);
}

void OwedRewards::strike(Ticket ticket) {
    inHand.erase(ticket);
    if (const std::optional<OwedReward> entry = findEntry(ticket)) ledger().Remove(*entry);
}

void OwedRewards::leaveOwed(Ticket ticket) {
    inHand.erase(ticket);
    askServer();
}

void OwedRewards::settle(bool serverAnswered) {
    for (const OwedReward& entry : std::vector(ledger().Get())) {
        if (inHand.contains(entry.ticket) || (needsServer(entry) && !serverAnswered)) continue;
        strike(entry.ticket);
        // The server is known to be there, so the gems need not hold up the player a second time.
        RewardGrant::save(entry.rewards, entry.tag, true, {}, {}, false);
        if (const Ref<GBattle> board = GBattle::ActiveBattle()) board->mapGenerateManager()->checkDeskCache();
        Paid(entry);
    }
}
