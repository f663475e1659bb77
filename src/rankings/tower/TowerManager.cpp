/*
 * Runs the weekly tower: its levels and orders, the rewards and buffs of a run, and the standings
 * against made-up opponents. Nearly all state lives in the saved tower data, which the methods
 * change and then save, while cfgId picks the week's table row. A run begins in StartChallenge,
 * gathers cleared levels through LevelFinish and is paid by payLevelRewards, which also runs
 * before a new run or a new week empties that list. ActivityStart resets the data for a week, and
 * SetState hands the final result to the opponents' refresh when the week is ending.
 */
#include "rankings/tower/TowerManager.h"

#include <algorithm>

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "economy/rewards/OwedRewards.h"
#include "enums/BattleType.h"
#include "enums/MyItemType.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/ListExtend.h"
#include "platform/core/Lists.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "rankings/RankingNews.h"
#include "rankings/ai/AIRankRefreshManager.h"
#include "rankings/tower/TowerUtils.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/ShownScreens.h"

class TowerBattleBuffChoose;
class TowerBattleLevelFinish;

namespace {

// Both ends are included: clearMapData leaves a board whose type lies outside this range
// untouched.
constexpr int firstBattleType = 201;
constexpr int lastBattleType = 300;
constexpr int weekDays = 7;
// Past the top of the table, the levels replay the rows this far below it.
constexpr int replayedRows = 10;
// Without the server's time, the tower is shown from this level on.
constexpr int offlineLevel = 25;
constexpr const char* buffTag = "TowerBuff";
constexpr int rankingCap = 99;
constexpr const char* levelRewardTag = "TowerChallenge";
constexpr MyItemType buffItems[] = {MyItemType::BuffCreatorCdLess, MyItemType::BuffMergeDoubleProduct,
                                    MyItemType::BuffMergeProductHigher, MyItemType::BuffClickDoubleProduct};

DataCenter::Tower& module() {
    return DB::Tower();
}

// The fallback for a week whose row is not in the table; null when the table is empty.
const cf_tower* firstRow() {
    const auto& rows = DataCfg::cf_towers();
    return rows.empty() ? nullptr : &rows.begin()->second;
}

}  // namespace

void TowerManager::setup() {
    // The tower does not listen for the server's time: it moves when it is asked.
    const cf_tower* first = firstRow();
    // The first row is only the starting value: the next call replaces it when the saved period
    // has a row of its own.
    cfgId = first ? first->id : 0;
    SetActivityConfig(activityData()->period);
    module().checkNewDay(false);
}

// Can still be null when the table is empty, so callers check the result.
const cf_tower* TowerManager::cfg() {
    if (const cf_tower* row = DataCfg::cf_towers().find(cfgId)) return row;
    return firstRow();
}

std::shared_ptr<TowerData> TowerManager::activityData() {
    return module().GetData();
}

void TowerManager::save() {
    module().SaveData();
}

// The week's row follows the saved period; one that the table has lost leaves the row as it was.
void TowerManager::SetActivityConfig(int periods) {
    if (DataCfg::cf_towers().find(periods)) cfgId = periods;
}

void TowerManager::StartChallenge() {
    DataCenter::Tower& tower = module();
    tower.TrackDayPlayCount = tower.TrackDayPlayCount + 1;
    // What the last run cleared and never paid goes first, so that emptying the list loses nothing. Nothing flies
    // with it, so the counters are told at once.
    payLevelRewards(true);

    const auto data = activityData();
    // Empties what belongs to one run. The level reached and the score stay, since they belong to
    // the week.
    data->_onceFinishLevels.clear();
    data->_costSeconds = 0;
    data->hasNewLevelRecord = false;
    data->hasNewTimeRecord = false;
    data->buffChoosedIds.clear();
    DataCenter::User& user = DB::User();
    // Buffs do not carry over: whatever the player still holds of these items is taken back down
    // to zero.
    for (const MyItemType buff : buffItems) {
        if (const int held = user.getItem(buff); held != 0) user.changeItem(buff, -held, std::string("tower reset"));
    }
    save();
    LogEvent::ins().TowerChallenge_Start();
}

// To be asked before a level is opened. The log names row 0 when the level has no row at all.
bool TowerManager::canPlayLevel() {
    const cf_towerLevel* row = getLevelCfg();
    if (row && TowerUtils::hasBoard(*row)) return true;
    Log::error("the tower level {} has no board of its own in the tables", row ? row->id : 0);
    return false;
}

void TowerManager::orderProgressClear() {
    activityData()->_finishOrder = 0;
    save();
}

// A replayed row goes before the level number: at level 51 with _levelNowCfg 44, the row is that
// of 44. At 0 there is no replay and the level's own row is used.
const cf_towerLevel* TowerManager::getLevelCfg() {
    const auto data = activityData();
    return TowerUtils::getLevelCfg(data->_levelNowCfg >= 1 ? data->_levelNowCfg : data->_levelNow);
}

// The count is saved before OnOrderFinish is called, so what follows from it finds the new number.
void TowerManager::orderFinish() {
    activityData()->_finishOrder += 1;
    save();
    OnOrderFinish();
}

// With 3 orders done of 4 the text is "3/4" and the result 0.75. The result is not capped, so
// further orders take it above 1. The text is written only when a string is passed.
float TowerManager::getOrderProgress(std::string* proStr) {
    const cf_towerLevel* row = getLevelCfg();
    const int finished = activityData()->_finishOrder;
    // A row that asks for no orders would divide by nothing; one order clears it.
    const int needed = std::max(1, row ? row->orderNeedFinishCount : 1);
    if (proStr) *proStr = fmt::format("{0}/{1}", finished, needed);
    return static_cast<float>(finished) / static_cast<float>(needed);
}

// The orders still to serve. It is 0 while the buff choice or the level's finish is on screen, and
// it falls below 0 when more orders were served than the row asks for.
int TowerManager::getNeedOrder() {
    if (ShownScreens::popShown<TowerBattleBuffChoose>() || ShownScreens::popShown<TowerBattleLevelFinish>()) return 0;
    const cf_towerLevel* row = getLevelCfg();
    return std::max(1, row ? row->orderNeedFinishCount : 1) - activityData()->_finishOrder;
}

bool TowerManager::LevelFinish(int costSeconds) {
    // Must come first: getLevelCfg reads the level that the steps below move on, and the board to
    // clear is the one just played.
    if (const cf_towerLevel* row = getLevelCfg()) clearMapData(row->battleType);
    const auto data = activityData();
    // The id noted is that of the row played, which past the top is the replayed one. A row
    // already in the list is not added again, so one run pays it once.
    const int id = data->_levelNowCfg > 0 ? data->_levelNowCfg : data->_levelNow;
    if (!lists::contains(data->_onceFinishLevels, id)) data->_onceFinishLevels.push_back(id);

    const int maxLevel = TowerUtils::MaxLevel();
    if (data->_levelNow < maxLevel) {
        data->_levelNow += 1;
    } else {
        data->isFinishAllLevel = false;
        data->_levelNow += 1;
        std::vector<int> candidates;
        // With a top level of 50 the candidates are 40 to 50 without the row just replayed, so the
        // same one does not come twice running. The level number itself keeps growing, to 51, 52
        // and on.
        for (int level = std::max(1, maxLevel - replayedRows); level <= maxLevel; ++level) {
            if (level != data->_levelNowCfg) candidates.push_back(level);
        }
        // With no candidate, as in a table of one level that was just replayed, the row stays as
        // it was.
        if (!candidates.empty()) data->_levelNowCfg = ListExtend::RandomPopFast(candidates);
    }
    data->_costSeconds += costSeconds;
    // The score is the level now reached, not the last one cleared: clearing level 7 for the first
    // time makes it 8. A lower level leaves the week's best alone.
    if (data->score < data->_levelNow) {
        data->score = data->_levelNow;
        data->hasNewLevelRecord = true;
    }
    save();
    return data->isFinishAllLevel;
}

// Adds up the rewards of the levels cleared in this run without paying them or changing the list.
// A level whose row or reward row is missing is left out, and the others still count.
std::vector<RewardData> TowerManager::getLevelEndRewards() {
    std::vector<RewardData> rewards;
    for (const int id : activityData()->_onceFinishLevels) {
        const cf_towerLevel* row = TowerUtils::getLevelCfg(id);
        if (!row) continue;
        const cfbt_reward* reward = DataCfg::cfbt_rewards().find(row->rewardId);
        if (!reward) {
            Log::error("the tower level {} names no reward row {}", id, row->rewardId);
            continue;
        }
        // Every reward of the row, whichever board is open: the level's own board is a tower board.
        cfbt_reward::MergeRewardsData(rewards, reward->getRewardDatas(false, false, true));
    }
    return rewards;
}

bool TowerManager::hasUnpaidLevels() {
    return !activityData()->_onceFinishLevels.empty();
}

// Returns false when no level is waiting, and then calls neither callback.
bool TowerManager::payLevelRewards(bool isNotify, Callback<> succCall, Callback<> owedCall) {
    if (!hasUnpaidLevels()) return false;
    // Worked out before the list is emptied below, since it is read from that list.
    const std::vector<RewardData> rewards = getLevelEndRewards();
    // Booked and struck from the run in one frame: from here on the ledger owes them, once.
    const OwedRewards::Ticket ticket = OwedRewards::ins().promise(rewards, levelRewardTag);
    activityData()->_onceFinishLevels.clear();
    save();
    OwedRewards::ins().pay(ticket, isNotify, std::move(succCall), std::move(owedCall));
    return true;
}

// Only notes the choice; the reward itself is granted by takeBuff.
void TowerManager::GetBuffReward(int id) {
    activityData()->buffChoosedIds.push_back(id);
    save();
}

// The choice is saved before the grant. An id without a reward row is still noted, with an empty
// list granted.
void TowerManager::takeBuff(int rewardId, Callback<> taken, Callback<> owed) {
    const cfbt_reward* row = DataCfg::cfbt_rewards().find(rewardId);
    const std::vector<RewardData> buff = row ? row->getRewardDatas(false, false, true) : std::vector<RewardData>();
    GetBuffReward(rewardId);
    OwedRewards::ins().grant(buff, buffTag, true, std::move(taken), std::move(owed));
}

void TowerManager::buyStartBuff(int rewardId, Callback<> bought, Callback<> refused) {
    // The buff is handed to the purchase as its success callback. It holds copies of the id and of
    // `bought`, since the locals here may be gone by the time it runs.
    const auto paid = [rewardId, bought] { ins().takeBuff(rewardId, bought); };
    DB::User().changeItem(MyItemType::Gems, -cf_const::values().towerStartBuffCost, std::string("towerBuffStart"), paid,
                          true, std::move(refused));
}

// The two markers are not buffs themselves, so they and anything outside them count as 0.
int TowerManager::getBuffValue(MyItemType tp) const {
    return tp > MyItemType::_BuffStart && tp < MyItemType::_BuffEnd ? DB::User().getItem(tp) : 0;
}

void TowerManager::clearMapData(BattleType battleType) {
    const int type = static_cast<int>(battleType);
    if (type < firstBattleType || type > lastBattleType) return;
    DB::Products().clearBattleDatas(battleType);
    DB::Order().clearBattleDatas(battleType);
}

// The price follows the number of plays already bought: with "10|20|30" and one bought, it is 20.
// A count past the end of the list gives 0, as does a row without prices.
int TowerManager::getPlayCostByGem() {
    const cf_tower* row = cfg();
    if (!row || row->dayPlayByGems.empty()) return 0;
    const std::vector<int> prices = GUtils::strSplit2Int(row->dayPlayByGems, '|');
    const int bought = module().DayPlayCountByGems;
    return bought >= 0 && bought < std::ssize(prices) ? prices[bought] : 0;
}

// True as soon as one step is reached and not yet taken. With "5,1|10,2", a score of 7 and nothing
// taken, step 5 is enough; once 5 is taken, step 10 has to wait for a score of 10.
bool TowerManager::hasStepReward() {
    const cf_tower* row = cfg();
    if (!row) return false;
    const auto data = activityData();
    for (const std::string& entry : strings::split(row->stepRewards, '|')) {
        if (entry.empty()) continue;
        // The level comes first; what follows is the ranking's.
        const std::vector<int> parts = GUtils::strSplit2Int(strings::split(entry, ',').front(), ',');
        if (parts.empty()) continue;
        const int level = parts.front();
        if (!lists::contains(data->stepRewardGot, level) && (data->isFinishAllLevel || data->score >= level)) {
            return true;
        }
    }
    return false;
}

// Marks the step as taken and grants nothing. A second call for the same level changes nothing.
void TowerManager::GetStepReward(int level) {
    const auto data = activityData();
    if (lists::contains(data->stepRewardGot, level)) return;
    data->stepRewardGot.push_back(level);
    save();
}

// The check comes before the grant, so claiming a step that was already taken pays nothing.
void TowerManager::claimStepReward(int level, const std::vector<RewardData>& rewards, const std::string& tag) {
    if (lists::contains(activityData()->stepRewardGot, level)) return;
    RankingNews::grantEarned(rewards, tag);
    GetStepReward(level);
}

// Returns the standings and gives the player's own entry through selfData.
std::vector<std::shared_ptr<AIDataBase>> TowerManager::GetPlayerData(std::shared_ptr<AIDataBase>& selfData) {
    // Copies, so that capping the scores for the list leaves the saved opponents as they are.
    std::vector<std::shared_ptr<AIDataBase>> opponents;
    for (const auto& row : module().AiData) opponents.push_back(std::make_shared<AIDataBase>(*row));
    // The cap is 99 unless the table has more levels: with 120 levels it is 120, so that a player
    // at the top is not cut short.
    const int maxScore = std::max(rankingCap, TowerUtils::MaxLevel());
    return AIRankRefreshUtils::GetPlayerData(opponents, DB::Account().GetName(), score(), selfData, maxScore);
}

// --- The week ---

bool TowerManager::DuringPop(bool, const Callback<>&) {
    return false;
}

// No dialog marks the end either: the state goes straight on to NoStart, and the callback is not
// called.
bool TowerManager::EndingPop(bool, const Callback<>&) {
    SetState(ActivityState::NoStart);
    return false;
}

int64_t TowerManager::GetStartTime() {
    return activityData()->startTime;
}

int64_t TowerManager::GetEndTime() {
    return activityData()->endTime;
}

// At level 24 the tower counts as not started, at 25 as running.
ActivityState TowerManager::GetNoServerTimeState() {
    return DB::User().Level < offlineLevel ? ActivityState::NoStart : ActivityState::During;
}

void TowerManager::SetLastRefreshTime(int64_t timestamp) {
    activityData()->aiLastRefreshTime = timestamp;
    save();
}

int64_t TowerManager::GetLastRefreshTime() {
    return activityData()->aiLastRefreshTime;
}

int TowerManager::GetActivityPeriods() {
    return activityData()->period;
}

ActivityState TowerManager::GetState() {
    return activityData()->state;
}

// The state is saved whichever it is; the steps after that are for the end of the week alone.
void TowerManager::SetState(ActivityState state) {
    activityData()->state = state;
    save();
    if (state != ActivityState::Ending) return;
    std::shared_ptr<AIDataBase> self;
    // Called for the player's entry that it fills in; the list it returns is not needed here.
    GetPlayerData(self);
    if (const cf_tower* row = cfg()) {
        // Passes on the player's final score and whether it came first.
        AIRankRefreshManager::ins().RefreshTargetScore(AIRankRefreshType::TowerRanking, row->aiRankRefreshId,
                                                       self->score, self->ranking == 1);
    }
}

void TowerManager::ActivityStart(int periods) {
    // Levels that a run of the old week cleared and never paid are paid before the week forgets them.
    payLevelRewards(true);
    // Has to come before cfg() is read below, or the opening hours would be those of the old
    // week's row.
    SetActivityConfig(periods);
    // Both times stay 0 when the table has no row to read the week from.
    int64_t start = 0, end = 0;
    if (const cf_tower* row = cfg()) GTimeUtils::IsTimeBetweenWeekRange(row->openWeekTime, '|', start, end);

    const auto data = activityData();
    data->startTime = start;
    // The opponents' refresh is counted from the start of the week, not from the moment the player
    // arrives.
    data->aiLastRefreshTime = start;
    data->endTime = end;
    data->period = periods;
    data->state = ActivityState::During;
    data->score = 0;
    data->autoPop = false;
    data->_finishOrder = 0;
    // 0 means that no row is being replayed, so the new week begins on the row of level 1.
    data->_levelNowCfg = 0;
    data->_levelNow = 1;
    data->_costSeconds = 0;
    data->_onceFinishLevels.clear();
    data->hasNewLevelRecord = data->hasNewTimeRecord = data->isFinishAllLevel = false;
    data->stepRewardGot.clear();
    data->buffChoosedIds.clear();
    module().checkNewDay(true);
    save();
}

// Sets no condition of its own on a week that is running.
bool TowerManager::JudgeDuring() {
    return true;
}

// Gives the id of the first row whose unlock condition holds, which becomes the week's period, or
// -1 when none does. The length is set to 7 days in either case.
int TowerManager::JudgeStartActivity(int& durDays) {
    durDays = weekDays;
    for (const auto& [id, row] : DataCfg::cf_towers()) {
        if (row.JudgeUnlockCondition()) return id;
    }
    return -1;
}

// Replaces the opponents with a new set made from the week's row. Without a row the list is saved
// empty.
void TowerManager::InitAIData() {
    DataCenter::Tower& tower = module();
    tower.AiData.Clear(false);
    const cf_tower* row = cfg();
    if (row) {
        AIRankRefreshManager::ins().InitAIData<AIDataBase>(
            row->aiRankRefreshId, [&](std::shared_ptr<AIDataBase> made) { tower.AiData.Add(std::move(made), false); });
    }
    tower.AiData.Save();
}

// Moves the opponents by the hours and added score given, measured against the player's score.
// Without a row nothing changes.
void TowerManager::RefreshAIData(int hours, int playerAddScore) {
    const cf_tower* row = cfg();
    if (!row) return;
    DataCenter::Tower& tower = module();
    // Every look at the state comes here: the list is written, and sent, only when a cycle moved the opponents.
    if (AIRankRefreshManager::ins().RefreshAIScores(AIRankRefreshType::TowerRanking, row->aiRankRefreshId, score(),
                                                    tower.AiData.Edit(), hours, playerAddScore)) {
        tower.AiData.Save();
    }
}
