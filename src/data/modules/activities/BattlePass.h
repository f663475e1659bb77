#pragma once

#include <memory>

#include "data/records/BattlePassData.h"
#include "data/store/Saved.h"

struct cfbt_battlePass;

namespace DataCenter {

class IBattlePass : public AbsDataModel {
public:
    SavedMap<BattlePassType, std::shared_ptr<BattlePassData>> Datas{this, "datas", Save, Remote};
    // The pass rows whose paid track was bought.
    DBList<int> BuyRecordIds{this, "buyRecordIds", Save, Remote};
};

// The level passes.
class BattlePass final : public IBattlePass {
public:
    std::shared_ptr<BattlePassData> getData(BattlePassType type) { return Datas.GetOrCreate(type); }
    bool isBuy(BattlePassType type);

    void start(BattlePassType type, const cfbt_battlePass& cfg, int64_t startTime, int64_t endTime);
    void setTime(BattlePassType type, int64_t startTime, int64_t endTime);
    // Going to `NoStart` ends the period.
    void setState(BattlePassType type, ActivityState state);
    // Forgets the period's experience, level, claims and times.
    void end(BattlePassType type);

    void setExpLevel(BattlePassType type, int level, int exp);
    void setLevelReward(BattlePassType type, int level, bool isFree);
    void setBuySucc(BattlePassType, int id) { setBuyById(id); }
    void setBuyById(int id) { BuyRecordIds.AddOnce(id); }
};

}  // namespace DataCenter
