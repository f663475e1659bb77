#include "rankings/collect/CollectRankingActivityMgr.h"

#include "board/areas/BattleAreaUtils.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/BoardRows.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/rankings/CollectRankingActivity.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "data/records/EmailInfo.h"
#include "framework/events/EEvent.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "rankings/RaceEnd.h"
#include "rankings/RankingNews.h"
#include "rankings/ai/AIRankRefreshManager.h"
#include "services/analytics/LogEvent.h"
#include "services/mail/EmailManager.h"

namespace {

constexpr int fallbackPeriod = 1;
constexpr int64_t secondsPerHour = 3600;
constexpr const char* stageRewardTag = "CandyCollection";

DataCenter::CollectRankingActivity& saved() {
    return DB::CollectRankingActivity();
}

int64_t now() {
    return GTimeUtils::GetLocalTimeStamp();
}

void announce() {
    EEvent::ins().Emit(EEventName::CollectRankingActivityRefresh);
    EEvent::ins().Emit(EEventName::OnActivityEntranceInfoChange);
}

}  // namespace

void CollectRankingActivityMgr::setup() {
    // The reward dictionaries are grouped on first use, and again whenever the tables are read anew.
}

const cf_collectRanking& CollectRankingActivityMgr::cfg() {
    const int period = saved().CurrentPeriod;
    if (!_cfg || _cfgPeriod != period || _cfgRevision != DataCfg::revision()) {
        const auto& rows = DataCfg::cf_collectRankings();
        _cfg = rows.find(period);
        if (!_cfg) _cfg = rows.find(fallbackPeriod);
        if (!_cfg) {
            static const cf_collectRanking none{.id = fallbackPeriod, .collectItemType = MyItemType::INVALID};
            Log::error("cf_collectRankings has neither row {} nor row {}", period, fallbackPeriod);
            _cfg = &none;
        }
        _cfgPeriod = period;
        _cfgRevision = DataCfg::revision();
    }
    return *_cfg;
}

MyItemType CollectRankingActivityMgr::GetCurrentCollectType() {
    return cfg().collectItemType;
}

bool CollectRankingActivityMgr::IsClosedActivity() const {
    return cf_const::values().isCollectRankingActivityClose;
}

bool CollectRankingActivityMgr::IsUnlockedActivity() const {
    return DB::User().Level >= cf_const::values().collectRankingUnlockLevel;
}

bool CollectRankingActivityMgr::IsActivityOpen() const {
    return !IsClosedActivity() && IsUnlockedActivity();
}

bool CollectRankingActivityMgr::IsActivityEnd() const {
    return saved().IsActivityEnd;
}

int CollectRankingActivityMgr::CollectedCount() const {
    return saved().Score;
}

void CollectRankingActivityMgr::SetCollectedCount(int count) {
    saved().Score = count;
}

int CollectRankingActivityMgr::GetActivityEndTime() const {
    return RaceEnd::secondsLeft(saved().EndTime);
}

ActivityState CollectRankingActivityMgr::RefreshData() {
    if (!IsActivityOpen() || IsActivityEnd()) return ActivityState::NoStart;
    DataCenter::CollectRankingActivity& module = saved();
    if (module.EndTime == 0) return TryStartNewPeriod() ? ActivityState::During : ActivityState::NoStart;
    const int64_t time = now();
    if (module.StartTime < time && time <= module.EndTime) {
        RefreshAICollectedCount((time - module.LastRefreshTime) / secondsPerHour, 0);
        return ActivityState::During;
    }
    if (time == module.StartTime) return ActivityState::NoStart;
    endPeriod();
    return ActivityState::NoStart;
}

void CollectRankingActivityMgr::Refresh(bool) {
    if (IsActivityOpen()) RefreshData();
}

// The clock has passed the end, or gone back before the start: the opponents take their last step, and the next
// target score is drawn from how the player did.
void CollectRankingActivityMgr::endPeriod() {
    DataCenter::CollectRankingActivity& module = saved();
    module.IsActivityEnd = true;
    RefreshAICollectedCount((module.EndTime - module.LastRefreshTime) / secondsPerHour, 0);
    std::shared_ptr<CollectRankingData> own;
    merge(own);
    AIRankRefreshManager::ins().RefreshTargetScore(AIRankRefreshType::CollectRanking, cfg().aiRankRefreshId,
                                                   CollectedCount(), own->ranking == 1);
}

// Every look at the state comes through here, as the activity list's ordering does for each card: the opponents' list
// is written only when a cycle moved them, and the refresh time only when the clock has moved. The refresh time is
// reset also when no cycle ran, so that a part-hour is dropped.
void CollectRankingActivityMgr::RefreshAICollectedCount(int64_t hours, int playerAddScore) {
    DataCenter::CollectRankingActivity& module = saved();
    if (AIRankRefreshManager::ins().RefreshAIScores(AIRankRefreshType::CollectRanking, cfg().aiRankRefreshId,
                                                    CollectedCount(), module.AiDatas.Edit(), hours, playerAddScore)) {
        module.AiDatas.Save();
    }
    const int64_t time = now();
    if (module.LastRefreshTime != time) module.LastRefreshTime = time;
}

bool CollectRankingActivityMgr::TryStartNewPeriod() {
    const cfbt_battleArea* area = BattleAreaUtils::GetCurrentTimeBattleArea();
    if (!area || area->collectActivityId <= 0) return false;
    const int key = area->collectActivityId;
    try {
        if (!DataCfg::cf_collectRankings().find(key)) return false;
        const std::vector<std::string> dates = strings::split(area->openTime, '-');
        if (dates.size() < 2) throw std::runtime_error("the open time \"" + area->openTime + "\" has no end");
        const int64_t start = DateTimeExtend::ToDateTime(dates[0]).stamp();
        const int64_t end = DateTimeExtend::ToDateTime(dates[1]).addDays(1).stamp();
        DataCfg::addBattleProductsData(area->battleType);
        startPeriod(key, start, end);
        return true;
    } catch (const std::exception& problem) {
        Log::info(" check battleAreaConfig validTime error:{}", problem.what());
        return false;
    }
}

void CollectRankingActivityMgr::startPeriod(int key, int64_t start, int64_t end) {
    DataCenter::CollectRankingActivity& module = saved();
    module.StartTime = start;
    module.EndTime = end;
    module.LastRefreshTime = start;
    module.ResetAllStageReward();
    module.IsActivityEnd = false;
    module.IsAutoEjected = false;
    module.IsAutoPopPre = false;
    if (module.CurrentPeriod != key) module.CurrentPeriod = key;

    module.AiDatas.Clear(false);
    AIRankRefreshManager::ins().InitAIData<CollectRankingData>(cfg().aiRankRefreshId,
                                                               [&module](std::shared_ptr<CollectRankingData> row) {
                                                                   row->ranking = -1;
                                                                   row->isOwn = false;
                                                                   row->dataType = CollectRankingDataType::Normal;
                                                                   module.AiDatas.Add(std::move(row), false);
                                                               });
    module.AiDatas.Save();
    announce();
}

const CollectRankingActivityMgr::Rows& CollectRankingActivityMgr::merge(std::shared_ptr<CollectRankingData>& ownData) {
    datasTmp.assign(saved().AiDatas.begin(), saved().AiDatas.end());
    selfDataTmp->isOwn = true;
    selfDataTmp->ranking = -1;
    selfDataTmp->name = DB::Account().GetName();
    selfDataTmp->score = CollectedCount();
    selfDataTmp->selfIsLastRank = false;
    selfDataTmp->dataType = CollectRankingDataType::Normal;
    ownData = selfDataTmp;
    datasTmp.push_back(selfDataTmp);
    AIRankRefreshManager::sortByScore(datasTmp);
    AIRankRefreshUtils::rank(datasTmp);
    if (datasTmp.back()->ranking == selfDataTmp->ranking) selfDataTmp->selfIsLastRank = true;
    return datasTmp;
}

std::vector<CollectRankingData> CollectRankingActivityMgr::GetPlayerData(CollectRankingData& ownData) {
    std::shared_ptr<CollectRankingData> own;
    std::vector<CollectRankingData> copies;
    for (const auto& row : merge(own)) copies.push_back(*row);
    ownData = *own;
    return copies;
}

int CollectRankingActivityMgr::GetCollectRankNum() {
    std::shared_ptr<CollectRankingData> own;
    merge(own);
    return own->ranking;
}

void CollectRankingActivityMgr::SetFinishCount(int va, bool isClear) {
    if (!IsActivityOpen()) return;
    const MyItemType kind = cfg().collectItemType;
    if (isClear) {
        SetCollectedCount(va);
        DB::User().setItem(kind, va);
        return;
    }
    const int64_t time = now();
    if (!(saved().StartTime < time && time < saved().EndTime)) return;

    std::shared_ptr<CollectRankingData> own;
    merge(own);
    const int oldRanking = own->ranking;
    SetCollectedCount(CollectedCount() + va);
    RefreshAICollectedCount(1, va);
    DB::User().changeItem(kind, va, std::string());
    const Rows& rows = merge(own);
    Log::error("oldRanking: {} newRanking: {} CollectedCount: {}", oldRanking, own->ranking, CollectedCount());
    if (own->ranking < oldRanking && !own->selfIsLastRank) showClimb(rows, *own);
}

CollectRankingActivityMgr::Screens& CollectRankingActivityMgr::screens() {
    static Screens installed;
    return installed;
}

void CollectRankingActivityMgr::showClimb(const Rows& rows, const CollectRankingData& own) {
    if (!screens().showClimb) return;
    std::vector<CollectRankingData> copies;
    for (const auto& row : rows) copies.push_back(*row);
    screens().showClimb(copies, own);
}

const std::vector<const cf_collectRankingReward*>& CollectRankingActivityMgr::CurrentRankingRewardConfigs() const {
    auto& self = const_cast<CollectRankingActivityMgr&>(*this);
    if (_rewardsRevision != DataCfg::revision()) {
        self._rankingRewardConfigsByPeriod.clear();
        self._stageRewardConfigsByPeriod.clear();
        for (const auto& row : DataCfg::cf_collectRankingRewards())
            self._rankingRewardConfigsByPeriod.getOrAdd(row.period).push_back(&row);
        for (const auto& row : DataCfg::cf_collectRankingStageRewards())
            self._stageRewardConfigsByPeriod.getOrAdd(row.period).push_back(&row);
        self._rewardsRevision = DataCfg::revision();
    }
    static const std::vector<const cf_collectRankingReward*> none;
    const auto* rows = _rankingRewardConfigsByPeriod.find(saved().CurrentPeriod);
    return rows ? *rows : none;
}

// A period without rows has no stages.
const std::vector<const cf_collectRankingStageReward*>& CollectRankingActivityMgr::CurrentStageRewardConfigs() const {
    CurrentRankingRewardConfigs();
    static const std::vector<const cf_collectRankingStageReward*> none;
    const auto* rows = _stageRewardConfigsByPeriod.find(saved().CurrentPeriod);
    return rows ? *rows : none;
}

const cf_collectRankingReward* CollectRankingActivityMgr::GetRankingRewards(int ranking) const {
    for (const cf_collectRankingReward* row : CurrentRankingRewardConfigs()) {
        if (row->condition.size() >= 2 && row->condition[0] <= ranking && ranking <= row->condition[1]) return row;
    }
    return nullptr;
}

const cf_collectRankingStageReward* CollectRankingActivityMgr::GetStageRewardConfig(int stageIndex) const {
    const auto& stages = CurrentStageRewardConfigs();
    return stageIndex >= 0 && stageIndex < std::ssize(stages) ? stages[stageIndex] : nullptr;
}

int CollectRankingActivityMgr::GetMaxCompletedStage() const {
    const auto& stages = CurrentStageRewardConfigs();
    for (int i = static_cast<int>(stages.size()) - 1; i >= 0; --i) {
        if (stages[i]->condition <= CollectedCount()) return i + 1;
    }
    return 0;
}

bool CollectRankingActivityMgr::IsReceivedStage(int stageIndex) const {
    return saved().IsReceivedStageReward(stageIndex);
}

bool CollectRankingActivityMgr::IsCanReceiveStageReward() const {
    const auto& stages = CurrentStageRewardConfigs();
    for (int i = 0; i < std::ssize(stages); ++i) {
        if (!IsReceivedStage(i) && CollectedCount() >= stages[i]->condition) return true;
    }
    return false;
}

bool CollectRankingActivityMgr::IsCanReceive() {
    return GetRankingRewards(GetCollectRankNum()) != nullptr || IsCanReceiveStageReward();
}

void CollectRankingActivityMgr::ReceivedStageReward(int stageIndex, const cf_collectRankingStageReward& config,
                                                    Callback<> succCall) {
    if (IsReceivedStage(stageIndex) || CollectedCount() < config.condition) return;
    const cfbt_reward* row = DataCfg::cfbt_rewards().find(config.reward);
    if (!row) return Log::error("no this rewardId: {}", config.reward);
    // The box is taken as its reward is booked, in the same frame, so a second tap finds it taken; gems that the
    // server refuses stay owed and are paid once it answers, and the end mail leaves the box out.
    saved().ReceivedStageRewardByIndex(stageIndex);
    LogEvent::ins().Candy_Collection__Box_Reward(std::to_string(stageIndex + 1));
    RankingNews::grantEarned(row->getRewardDatas(false, false, true), stageRewardTag);
    EEvent::ins().Emit(EEventName::OnActivityEntranceInfoChange);
    succCall();
}

void CollectRankingActivityMgr::SetAutoEjected() {
    saved().IsAutoEjected = true;
}

void CollectRankingActivityMgr::SetAutoPopPre() {
    saved().IsAutoPopPre = true;
}

// Every product of a rank or stage reward goes into the mail, whichever board is open when it is made.
std::vector<RewardData> CollectRankingActivityMgr::rewardsOf(int rewardId) const {
    const cfbt_reward* row = DataCfg::cfbt_rewards().find(rewardId);
    if (!row) Log::error("no this rewardId: {}", rewardId);
    return row ? row->getRewardDatas(false, false, true) : std::vector<RewardData>{};
}

void CollectRankingActivityMgr::ActivityEndRewardSendEmail() {
    DataCenter::CollectRankingActivity& module = saved();
    if (!module.IsActivityEnd) return;
    module.IsActivityEnd = false;

    std::vector<RewardData> rewards;
    std::shared_ptr<CollectRankingData> own;
    const Rows& rows = merge(own);
    const int first = rows.empty() ? 0 : rows.front()->score;
    if (const cf_collectRankingReward* band = GetRankingRewards(own->ranking)) {
        cfbt_reward::MergeRewardsData(rewards, rewardsOf(band->rewardId));
        LogEvent::ins().Candy_Collection_Reward(RewardDataListExtend::ToRewardLogString(rewards), own->ranking,
                                                CollectedCount(), first);
    } else {
        LogEvent::ins().Candy_Collection_Fail(own->ranking, CollectedCount(), first);
    }

    std::string mailedStages;
    const auto& stages = CurrentStageRewardConfigs();
    for (int i = static_cast<int>(stages.size()) - 1; i >= 0; --i) {
        if (IsReceivedStage(i) || stages[i]->condition > CollectedCount()) continue;
        cfbt_reward::MergeRewardsData(rewards, rewardsOf(stages[i]->reward));
        mailedStages += (mailedStages.empty() ? "" : "|") + std::to_string(i + 1);
    }
    if (!mailedStages.empty()) LogEvent::ins().Candy_Collection__Box_Reward(mailedStages);
    if (!rewards.empty()) {
        EmailSystem::EmailManager::Instance().RewardSendToEmail(EmailInfo::GetActivityRewardEmailInfo(
            EmailRewardActivityType::StarCollectRank, module.EndTime, std::move(rewards)));
    }
    SetFinishCount(0, true);
    module.EndTime = 0;
    announce();
}

bool CollectRankingActivityMgr::TryPop() {
    const bool popped = tryPopNow();
    if (screens().holdAhead) screens().holdAhead(IsActivityOpen() && GetActivityState() == ActivityState::During);
    return popped;
}

bool CollectRankingActivityMgr::tryPopNow() {
    if (!IsActivityOpen()) return false;
    const ActivityState state = RefreshData();
    if (IsActivityEnd() || IsCanReceiveStageReward()) {
        ActivityEndRewardSendEmail();
        return true;
    }
    if (state == ActivityState::During && !saved().IsAutoPopPre && CollectedCount() == 0) {
        if (screens().queuePrepare) screens().queuePrepare();
        return true;
    }
    return false;
}

bool CollectRankingActivityMgr::ClickButtonPop() {
    const ActivityState state = RefreshData();
    if (IsActivityEnd()) {
        ActivityEndRewardSendEmail();
        return true;
    }
    if (state != ActivityState::During) return false;
    if (screens().open) screens().open(!saved().IsAutoPopPre);
    return true;
}

bool CollectRankingActivityMgr::IsShowRedPoint() {
    if (IsCanReceiveStageReward() && IsActivityOpen()) return true;
    return IsCanReceive() && IsActivityEnd();
}
