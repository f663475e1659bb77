#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/rows/ICommonUnlockConfig.h"
#include "enums/BattleType.h"
#include "enums/MyItemType.h"
#include "platform/core/Fields.h"

// A period of the tower challenge.
struct cf_tower : ICommonUnlockConfig {
    int FIELD(id);
    std::string FIELD(openTime);
    std::string FIELD(openWeekTime);
    int FIELD(dayPlayCount);
    std::string FIELD(stepRewards);    // "level,reward[,picture]|..."
    std::string FIELD(dayPlayByGems);  // "gems|gems"
    int FIELD(buffGemRefreshCost);
    int FIELD(aiRankRefreshId);

    std::optional<std::string> getOpenTime() const override { return openTime; }
    std::string getOpenWeekTime() const override { return openWeekTime; }
};

struct cf_towerBuff {
    int FIELD(id);
    std::string FIELD(_desc);
    std::string FIELD(buffs);  // "reward,weight|..."
};

struct cf_towerLevel {
    int FIELD(id);
    BattleType FIELD(battleType);
    std::string FIELD(mapRes);
    std::string FIELD(bgRes);
    int FIELD(levelTime);
    int FIELD(orderNeedFinishCount);
    int FIELD(orderShowCountMax);
    int FIELD(OrderFillRemainCount);
    int FIELD(towerCoinRewardPercent);
    int FIELD(gold2TowerCoin);
    int FIELD(rewardId);
    std::string FIELD(buffs1);  // for each of the three cards: "buff row,weight|..."
    std::string FIELD(buffs2);
    std::string FIELD(buffs3);
};

// A room of the tower, open from 2021 to the end of 2030 once its conditions hold.
struct cf_towerRoom : ICommonUnlockConfig {
    int FIELD(id);
    int FIELD(type);
    std::string FIELD(unlockDesc);
    int FIELD(maxStep);        // the index of the last step
    std::string FIELD(costs);  // "gold,tower coins|...", one for each step

    std::optional<std::string> getOpenTime() const override { return "2021.1.1-2031.1.1"; }
};

// How the simulated opponents of a race score: they chase the player up to a target score, and follow from there.
struct cf_aiRankRefresh {
    int FIELD(id);
    std::string FIELD(_name);
    int FIELD(targetScoreBase);
    std::vector<float> FIELD(targetScoreFirstAddRates);
    std::vector<float> FIELD(targetScoreOtherAddRates);
    int FIELD(playerMidRank);
    float FIELD(playerUnsafeScoreRate);
    int FIELD(aiCount);
    std::string FIELD(aiStartScores);  // "from|to"
    int FIELD(aiRefreshTime);          // hours
    int FIELD(aiRefreshTimeCountMax);
    int FIELD(aiHigherAddScorePercent);
    int FIELD(aiLowerAddScorePercent);
    int FIELD(aiLowerAddScorePercent2);
    int FIELD(aiLowerAddScorePercent3);
    std::string FIELD(aiTimeOnceAddScoreRange);          // "from|to"
    std::string FIELD(aiPlayerFollowOnceAddScoreRange);  // "player's gain,from,to|..."
    int FIELD(aiBeyondMaxScore);
    int FIELD(aiBeyondFirstScoreMax);
    std::string FIELD(aiFollowFirstCounts);
};

struct cf_robotName {
    int FIELD(id);
    std::string FIELD(name);
};

struct cf_collectRanking {
    int FIELD(id);
    std::string FIELD(name);
    std::string FIELD(desc);
    std::string FIELD(openDesc);
    std::string FIELD(playDesc1);
    std::string FIELD(playDesc2);
    std::string FIELD(playDesc3);
    MyItemType FIELD(collectItemType);
    std::string FIELD(popEffName);
    int FIELD(aiRankRefreshId);
};

struct cf_collectRankingReward {
    int FIELD(id);
    int FIELD(period);
    std::vector<int> FIELD(condition);  // the best and the worst rank
    std::string FIELD(name);
    std::string FIELD(desc);
    int FIELD(rewardId);
};

struct cf_collectRankingStageReward {
    int FIELD(id);
    int FIELD(period);
    int FIELD(condition);  // tokens
    int FIELD(reward);
};

// The weekly order race. The `Player` lists apply to the step that the player's own progress sets off.
struct cf_starRanking {
    int FIELD(type);
    std::string FIELD(name);
    std::string FIELD(desc);
    int FIELD(levelLimit);                    // a lower bound
    std::vector<int> FIELD(startTime);        // weekdays; 0 is Sunday
    std::vector<int> FIELD(upDownCondition);  // the last rank promoted, the first demoted
    int FIELD(aiStartValue);
    std::vector<int> FIELD(aiStartValueRange);
    int FIELD(aiRefreshOnceTime);         // hours
    std::vector<int> FIELD(aiCondition);  // score bands, which the next three lists follow
    std::vector<float> FIELD(aiProbability);
    std::vector<int> FIELD(aiRefreshAddMin);
    std::vector<int> FIELD(aiRefreshAddMax);
    std::vector<int> FIELD(aiConditionPlayer);
    std::vector<float> FIELD(aiProbabilityPlayer);
    std::vector<int> FIELD(aiRefreshAddMinPlayer);
    std::vector<int> FIELD(aiRefreshAddMaxPlayer);
};

struct cf_starRankingReward {
    int FIELD(level);                   // the league
    std::vector<int> FIELD(condition);  // the best and the worst rank
    std::string FIELD(name);
    std::string FIELD(desc);
    int FIELD(rewardId);
};

struct cf_rankGoldBlackScore {
    int FIELD(id);
    std::string FIELD(name);
    std::string FIELD(desc);
    int FIELD(levelLimit);  // a lower bound
    int FIELD(aiCount);
    int FIELD(topCount);
    int FIELD(raiderCount);  // opponents who join late
    int FIELD(maxRefreshCount);
    std::string FIELD(startScores);  // "from,to|from,to": the top opponents, then the rest
    std::string FIELD(addScores);
    int FIELD(addPercent);
    int FIELD(refreshSeconds);
    int FIELD(raiderAddCountSeconds);
};
