#include "activities/pass/BasePass.h"
#include "chance/wishing/WishingActivityManager.h"
#include "chance/wishing/screens/WishChoosePop.h"
#include "chance/wishing/screens/WishingGiftPop.h"
#include "chance/wishing/screens/WishingPop.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "lab/gallery/Gallery.h"
#include "shell/ui/GUIManager.h"

namespace {

// A player in a running period of the pool, with some of everything that it counts.
WishingActivityManager& openPool(Player& player, int coins, int tickets, int value) {
    player.setLevel(7);
    player.setItem(MyItemType::Gems, 115);
    player.setItem(MyItemType::WishingCoin, coins);
    player.setItem(MyItemType::WishingTicket, tickets);
    WishingActivityManager& pool = WishingActivityManager::ins();
    pool.refresh(false);
    player.setItem(MyItemType::WishingValue, value);
    return pool;
}

// The pool's state settles before the tap, as in play, where a period has run a while before the player opens it, and
// the day's event that the new level queued is put away: the bench times the opening from the tap.
void settle(HeadlessGame& game) {
    game.wait(0.2);
    GUIManager::removeMoreAutoPopLayer(0);
    game.wait(0.5);
}

// The first rewards that the choice offers.
std::vector<RewardData> firstChoices(WishingActivityManager& pool, size_t count) {
    std::vector<RewardData> picks;
    for (const WishChooseData& block : pool.GetWishingChooseRewardList()) {
        for (const RewardData& reward : block.rewardList) {
            if (picks.size() < count && block.chooseUnlockLevel <= pool.CurrentWishLevel()) picks.push_back(reward);
        }
    }
    return picks;
}

}  // namespace

// One reward chosen, the other slot still to fill.
GALLERY(WishingPop) {
    WishingActivityManager& pool = openPool(player, 50, 0, 30);
    pool.SetChooseRewardList(firstChoices(pool, 1));
    settle(game);
    GUIManager::addPop<WishingPop>()->OpenWishingPanel();
}

// Both chosen, a ticket to spend and a full meter.
GALLERY(WishingPopFull) {
    WishingActivityManager& pool = openPool(player, 240, 3, 100);
    pool.SetChooseRewardList(firstChoices(pool, 2));
    settle(game);
    GUIManager::addPop<WishingPop>()->OpenWishingPanel();
}

// The pass's tab, some levels in, with a reward to take.
GALLERY(WishingPopPass) {
    openPool(player, 50, 0, 30);
    player.setLevel(12);
    BasePass& pass = BasePass::WishingPass();
    pass.refresh(false);
    for (int order = 0; order < 40; ++order)
        BasePass::AddExp(PassExpType::Order, BattleType::battle, 1, MyItemType::INVALID);
    settle(game);
    GUIManager::addPop<WishingPop>()->OpenWishingPass();
}

GALLERY(WishChoosePop) {
    openPool(player, 50, 0, 30);
    settle(game);
    GUIManager::addPop<WishChoosePop>();
}

// Opened from the pool once it has risen, as in play, without the day's event that the level queues.
GALLERY(WishingGiftPop) {
    openPool(player, 50, 0, 30);
    settle(game);
    GUIManager::addPop<WishingPop>()->OpenWishingPanel();
    game.wait(1);
    GUIManager::addPop<WishingGiftPop>();
}

// The home screen's entrance, with its red dot.
GALLERY(WishingEntranceButton) {
    openPool(player, 50, 2, 0);
    player.back();
}

// A wish, from the tap to its reward's window.
GALLERY(WishingPopWish) {
    WishingActivityManager& pool = openPool(player, 50, 0, 30);
    pool.SetChooseRewardList(firstChoices(pool, 2));
    settle(game);
    GUIManager::addPop<WishingPop>()->OpenWishingPanel();
    game.wait(1);
    player.tap("WishingPop/_wishButton");
}
