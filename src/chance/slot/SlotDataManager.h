#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "framework/singleton/GSingleton.h"

struct cfbt_reward;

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
