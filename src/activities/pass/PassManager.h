#pragma once

#include <vector>

#include "config/RewardData.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Signal.h"
#include "platform/scene/Node.h"

class PassPop;
enum class BattleType : int;
struct cfbt_pass;
struct cfbt_stores;

// The gold pass: levels reached with finished orders, a free and a paid reward on each, levels bought with gems,
// and the start and end of each period (the periods themselves are `PassPeriodMgr`'s).
class PassManager : public GSingleton<PassManager> {
public:
    enum class GoldPassState { NoStart = 0, During = 1, End = 2 };

    void setup() override;

    GoldPassState CheckGoldPass();
    // Runs the start or the end of the period, as the state says.
    void Trigger();
    void AddLevelExp(BattleType battleType, int expAdd);

    int curLevel() const;
    bool IsUnlock(int index) const { return index < curLevel(); }
    bool IsMaxLevel() const { return curLevel() >= maxLevel; }
    int getMaxLevel() const { return maxLevel; }
    int getNextLevelProgress();
    float getExpProgress();

    bool IsAllRewardsReceive();
    std::vector<int> GetAllCanReceiveFreeRewards();
    std::vector<int> GetAllCanReceivePaidRewards();
    std::vector<RewardData> GetGoldPassOverRewards();

    // Whether the reward of the level at that index may be claimed now.
    bool canClaim(int index, bool isFree);
    // Books the claim and pays it once, however often it is asked for.
    void claimReward(int index, bool isFree);

    // The next level's row, whose `gemCost` is its price; none after the last.
    const cfbt_pass* GetNextUnlockGem();
    int GetNeedUnlockGem();
    // Only while a period runs and has a next level.
    void UnlockNextLevel(int cost, Callback<> succCall = {});
    const cfbt_stores* GetStore() const;

    // The store entry has been taken, or supplied again from a mail.
    void BuySuccess();
    void PassRedPoint();

    void ResetDatabase(int id);
    void ResetOtherRewards();
    void StartGoldPass();
    void EndGoldPass();
    void DealOldLevel_from_150();

    // The open pass screen.
    Ref<PassPop> passPop;
    // The first start of a run may pop the screen on any layer.
    bool once = true;
    Signal<> buySuccCB;
    // The red dot of the home screen's entry.
    Ref<Node> redObj;
    // False after a gem unlock, until the next level's row has played its arrival.
    bool OnceAniPlay = true;

private:
    void loadLevels();
    const cfbt_pass* levelRow(int level) const;

    int maxLevel = 0;
    OrderedMap<int, const cfbt_pass*> passLevelsDic;
};
