#pragma once

#include <optional>
#include <string>

#include "data/store/Saved.h"
#include "enums/BattleType.h"

namespace DataCenter {

class IBattle : public AbsDataModel {
public:
    // A set: the values are all 0.
    SavedMap<std::string, int> UnlockProducts{this, "unlockProducts", Save, Remote};
    Saved<int> BagSlot{this, "bagSlot", Save, Remote};
    // The products of each level's reward, as they were granted.
    SavedMap<std::string, std::string> LevelRewardRecord{this, "levelRewardRecord", Save, Remote};
    Saved<int> BagCreatorSlot{this, "bagCreatorSlot", Save, Remote};
    // How often each gold-black card was taken.
    SavedMap<int, int> GoldBlackRecord{this, "goldBlackRecord", Save, Remote};
    SavedMap<BattleType, int> GoldBlackAllScores{this, "goldBlackAllScores", Save, Remote};
    // How many different cards were first taken on each board.
    SavedMap<BattleType, int> GoldBlackCollects{this, "goldBlackCollects", Save, Remote};
};

// What all boards share: the discovered items, the bags, level rewards and the gold-black collection.
class Battle final : public IBattle {
public:
    void addUnlockProduct(int productId);
    bool isUnlockProduct(int productId) const { return UnlockProducts.contains(formatKey(productId)); }

    // Gives both bags at least the slots that a new player has. Needs the constants.
    void raiseBagSlotsToStart();

    void addLevelRewardRecord(int level, const std::string& rewardProduct, bool isUpdate = false);
    std::optional<std::string> getLevelRewardRecord(int level) const;

    void addGoldBlackScore(BattleType battleType, int id, int score);
    void AddBattleGoldBlackCollectCount(BattleType battleType) { GoldBlackCollects.Increase(battleType, 1); }
    int getAllGoldBlackScore() const;
    int GetGoldBlackCollectCount(BattleType battleType) const { return GoldBlackCollects.valueOr(battleType); }
    int GetBattleTypeGoldBlackScore(BattleType battleType) const { return GoldBlackAllScores.valueOr(battleType); }
    bool IsGetThisGoldBlack(int id) const { return GoldBlackRecord.contains(id); }
    int GetGoldBlackRecord(int id) const { return GoldBlackRecord.valueOr(id); }
};

}  // namespace DataCenter
