#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "config/RewardData.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"

struct cfbt_reward;

// What one spin drew and won. Its win is booked as it is drawn, so that a spin cut short is still paid once.
struct SlotSpin {
    std::vector<int> results;
    // A reward row matched, though it may pay nothing.
    bool wins = false;
    // What it pays: a row that starts with gold or gems pays only that.
    std::vector<RewardData> rewards;
    // The booking of `rewards`; 0 for none.
    int ticket = 0;

    // Whether it pays gold or gems alone.
    bool paysCoins() const;
};

// Decides what the slot machine shows and what it pays. The first spins of a player follow a script; later ones are
// drawn by weights that grow for every row that was not drawn.
class SlotDataManager : public GSingleton<SlotDataManager> {
public:
    static constexpr int ReelCount = 3;
    // Stands for any symbol, in a result row and in a reward pattern.
    static constexpr int AnySymbol = 99;
    // Makes every reel show one symbol of the three-of-a-kind table.
    static constexpr int ThreeOfAKind = 100;

    void setup() override;

    // The symbols of a new spin, one a reel. The saved script position and weights move on.
    std::vector<int> getOneResults();
    // One draw of a weight's growth: "n", or "least|most".
    static int getWeightAdd(std::string_view weightAdd);
    // The reward that `results` wins, or null.
    const cfbt_reward* rewardGet() const;

    // A spin, paid with `paidWith` for the spin log: draws its symbols and books its win, which `payWin` pays once the
    // reels have stopped, or the owed rewards if the game ends first.
    SlotSpin spin(const std::string& paidWith);
    // Takes the price of a bought spin and counts it; `paid` runs then. Nothing happens while the gems fall short.
    void buySpin(Callback<> paid);
    // Pays the spin's win, gold or gems notifying; `paid` runs once it is paid, `owed` when it stays owed. Paying it
    // again does nothing.
    static void payWin(SlotSpin& spin, Callback<> paid = {}, Callback<> owed = {});
    // Pays it, notifying, where nobody saw the reels stop.
    static void payUnseen(SlotSpin& spin);

    // The slot machine has no entrance of its own: these answer for one that would.
    void CheckRecoverSlotCount() {}
    bool IsShowSoltRedPoint() const { return false; }
    bool IsUnlockSlotActivity() const { return false; }

    // Fits both saved weight lists to their tables: cut what is too long, and fill what is short with the tables'
    // weights.
    static void fitWeights();

    std::vector<int> results = std::vector<int>(ReelCount);
};

namespace GUtils {

// The gems that the next bought spin costs. A count beyond the table pays the price of its highest count.
int getSlotBuyPrice();

}  // namespace GUtils
