/*
 * Runs a weekday race between the player and simulated opponents on saved data, with no timer of
 * its own. Whoever asks for the state goes through RefreshData, which starts a race, catches the
 * opponents up on the hours gone by, or marks the end. Served orders raise the player's score and
 * give the opponents an extra pass. The standings are rebuilt by merge from the saved opponents
 * and the score, in buffers that it reuses. After the end, IsCanReceive blocks a new race until
 * ActivityEndRewardSendToEmail settles prize and league and zeroes EndTime.
 */
#include "rankings/star/StarRankingActivityMgr.h"

#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/rankings/StarRankingActivity.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "data/records/EmailInfo.h"
#include "enums/OrderType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/MMath.h"
#include "platform/core/Log.h"
#include "rankings/RaceEnd.h"
#include "services/analytics/LogEvent.h"
#include "services/mail/EmailManager.h"

namespace {

constexpr int64_t secondsPerHour = 3600;
constexpr int rowKey = 0;

DataCenter::StarRankingActivity& saved() {
    return DB::StarRankingActivity();
}

int64_t now() {
    return GTimeUtils::GetLocalTimeStamp();
}

// Both ends included, in whichever order the table gives them.
int drawBetween(int a, int b) {
    const auto [low, high] = std::minmax(a, b);
    // The + 1 lets the higher end be drawn: 3 and 1 give 1, 2 or 3.
    return MMath::Random(low, high + 1);
}

// The four lists of a tier set, read by the same index.
struct Tiers {
    const std::vector<int>& condition;
    const std::vector<float>& probability;
    const std::vector<int>& addMin;
    const std::vector<int>& addMax;

    // The lists' common length. Lists of unequal length are logged, and only the tiers that all of them have count.
    size_t usable() const {
        // Lists of 4, 4, 3 and 4 entries give 3, so an index below the result is valid in all
        // four.
        const size_t count = std::min({condition.size(), probability.size(), addMin.size(), addMax.size()});
        if (count != condition.size() || count != probability.size() || count != addMin.size() ||
            count != addMax.size()) {
            Log::error("cf_starRanking: a tier set has lists of {}, {}, {} and {} entries", condition.size(),
                       probability.size(), addMin.size(), addMax.size());
        }
        return count;
    }
};

std::vector<StarRankingData> copiesOf(const StarRankingActivityMgr::Rows& rows) {
    std::vector<StarRankingData> copies;
    copies.reserve(rows.size());
    for (const auto& row : rows) copies.push_back(*row);
    return copies;
}

// New row objects, because merge rewrites the player's row and the places in the objects it
// shares.
StarRankingActivityMgr::Rows sharedCopiesOf(const StarRankingActivityMgr::Rows& rows) {
    StarRankingActivityMgr::Rows copies;
    copies.reserve(rows.size());
    for (const auto& row : rows) copies.push_back(std::make_shared<StarRankingData>(*row));
    return copies;
}

}  // namespace

void StarRankingActivityMgr::setup() {
    _aINum = cf_const::values().activityRankingStarAICount;
    saved().RankType = static_cast<int>(StarRankingType::NormalOrder);
}

const cf_starRanking* StarRankingActivityMgr::cfgStarRanking() const {
    return DataCfg::cf_starRankings().find(saved().RankType);
}

void StarRankingActivityMgr::refresh(bool isForcePop) {
    // Goes first, as it may start a race or settle an ended one; the state asked for afterwards
    // then decides whether the pictures are held.
    tryPop(isForcePop);
    if (screens().holdAhead) screens().holdAhead(GetActivityState() == ActivityState::During);
}

StarRankingActivityMgr::Screens& StarRankingActivityMgr::screens() {
    static Screens installed;
    return installed;
}

void StarRankingActivityMgr::open(Screen which, bool isForcePop) const {
    if (screens().open) screens().open(which, isForcePop);
}

// Takes one step per call: the prepare dialog, then the list, then the settling of an ended race,
// which returns false as it opens neither. The two flags are set by the dialogs in their own
// setup, not here, so a dialog that is still queued is asked for again until it has opened.
bool StarRankingActivityMgr::tryPop(bool isForcePop, Callback<>) {
    const ActivityState state = RefreshData();
    if (state == ActivityState::During && !saved().IsAutoPopPre) {
        open(Screen::Prepare, isForcePop);
        return true;
    }
    if (state == ActivityState::During && !saved().IsAutoEjected) {
        open(Screen::List, isForcePop);
        return true;
    }
    if (saved().IsCanReceive) ActivityEndRewardSendToEmail();
    return false;
}

bool StarRankingActivityMgr::buttonPop() {
    const ActivityState state = RefreshData();
    // A tap after the end settles the prize and opens no list, even on a listed weekday.
    if (saved().IsCanReceive) {
        ActivityEndRewardSendToEmail();
        return false;
    }
    if (state != ActivityState::During) return false;
    if (screens().openList) screens().openList();
    return true;
}

// Returns today's index in the first row that is open at the player's level and lists this
// weekday, else -1. With startTime {3, 4, 5} and weekday 4 it returns 1 and sets durDays to 3.
// After -1, durDays may still hold the length of a row that did not match, so test the result
// before using it. An exception is logged and counts as no race day.
int StarRankingActivityMgr::_JudgeDuringActivity(int& durDays, StarRankingType& type) const {
    durDays = 0;
    type = StarRankingType::NormalOrder;
    try {
        const int week = GTimeServer::Now().dayOfWeek();
        for (const auto& [key, row] : DataCfg::cf_starRankings()) {
            if (DB::User().Level < row.levelLimit) continue;
            durDays = static_cast<int>(row.startTime.size());
            const auto found = std::ranges::find(row.startTime, week);
            if (found != row.startTime.end()) {
                type = static_cast<StarRankingType>(row.type);
                return static_cast<int>(found - row.startTime.begin());
            }
        }
    } catch (const std::exception& problem) {
        Log::error("judge during activity error {}", problem.what());
    }
    return -1;
}

ActivityState StarRankingActivityMgr::RefreshData() {
    DataCenter::StarRankingActivity& module = saved();
    const int64_t time = now();
    // A stored 0 means no race. Both times then fall back to the present, neither comparison below
    // holds, and the weekday check decides.
    const int64_t start = module.StartTime != 0 ? module.StartTime.Get() : time;
    const int64_t end = module.EndTime != 0 ? module.EndTime.Get() : time;
    if (end < time) {
        if (!module.IsCanReceive) {
            module.IsCanReceive = true;
            // Counts up to the end of the race, not up to now: with the last refresh 5 hours
            // before the end, a player who returns two days later finds 5 hours of progress. The
            // flag set above keeps this from running again before the prize is settled.
            _RefreshAIOrderCount((module.EndTime - module.LastRefreshTime) / secondsPerHour, false);
            module.LastRefreshTime = 0;
            return ActivityState::NoStart;
        }
    } else if (start < time) {
        _RefreshAIOrderCount((time - module.LastRefreshTime) / secondsPerHour, false);
    }
    // An ended race that is not yet settled holds back the next one, even on a listed weekday.
    if (module.IsCanReceive) return ActivityState::NoStart;

    int durDays = 0;
    StarRankingType type{};
    const int dayIndex = _JudgeDuringActivity(durDays, type);
    // An EndTime of 0 is the sign that no race is stored; without this test, every call on a race
    // day would start the race afresh and redraw the opponents.
    if (dayIndex != -1 && module.EndTime == 0) startRace(dayIndex, durDays);
    return dayIndex != -1 ? ActivityState::During : ActivityState::NoStart;
}

// Whichever row set the dates, the row with key 0 supplies the rules.
void StarRankingActivityMgr::startRace(int dayIndex, int durDays) {
    DataCenter::StarRankingActivity& module = saved();
    module.IsCanReceive = false;
    module.IsAutoEjected = false;
    module.IsAutoPopPre = false;
    // Must be set before _SetAIStartData, which finds its row through RankType.
    module.RankType = rowKey;
    const DateTime today = GTimeServer::Today();
    // The dates reach back to the first listed day even if the player comes later. With dayIndex 1
    // and durDays 3, the race starts yesterday and ends two days from today. This counts on the
    // row listing weekdays that follow one another.
    module.StartTime = GTimeUtils::GetLocalTimeStamp(today.addDays(-dayIndex));
    module.EndTime = GTimeUtils::GetLocalTimeStamp(today.addDays(durDays - dayIndex));
    // Set to the start and not to now, so the next RefreshData gives the opponents the hours that
    // passed before the player came.
    module.LastRefreshTime = module.StartTime.Get();
    Log::info("star ranking StartTime: {} EndTime:{}",
              DateTime::fromStamp(module.StartTime).format("yyyy-MM-dd HH:mm:ss"),
              DateTime::fromStamp(module.EndTime).format("yyyy-MM-dd HH:mm:ss"));
    _SetAIStartData();
    EEvent::ins().Emit(EEventName::OnActivityEntranceInfoChange);
}

// Makes a fresh set of opponents, each with a random start score and a name of its own. If the
// rules are missing or there are fewer names than opponents, it returns before the list is
// cleared, and the earlier opponents stay.
void StarRankingActivityMgr::_SetAIStartData() {
    const cf_starRanking* cfg = cfgStarRanking();
    const auto& names = DataCfg::cf_robotNames();
    if (!cfg || std::ssize(names) < _aINum) {
        Log::error("init ai data error");
        return;
    }
    DataCenter::StarRankingActivity& module = saved();
    module.AiDatas.Clear(false);
    std::vector<std::string> left;
    for (const cf_robotName& row : names) left.push_back(row.name);
    const std::vector<int>& range = cfg->aiStartValueRange;
    for (int i = 0; i < _aINum; ++i) {
        auto row = std::make_shared<StarRankingData>();
        // With aiStartValue 10 and a range of 2 to 5, the score starts between 12 and 15; a range
        // of fewer than two entries adds nothing.
        row->score = cfg->aiStartValue + (range.size() >= 2 ? drawBetween(range[0], range[1]) : 0);
        const int picked = MMath::Random(static_cast<int>(left.size()));
        row->name = left[picked];
        // A drawn name leaves the pool, so no entry is drawn twice. This is why the pool must hold
        // at least _aINum names.
        left.erase(left.begin() + picked);
        row->isOwn = false;
        row->ranking = -1;
        row->dataType = StarRankingDataType::Normal;
        row->level = module.Level;
        module.AiDatas.Add(std::move(row), false);
    }
    module.AiDatas.Save();
}

// Lets the opponents gain score, in passes worked out from the hours or in a single pass for a
// served order. With no opponents, no rules or less than a full hour it returns before
// LastRefreshTime is touched, so minutes add up until a later call.
void StarRankingActivityMgr::_RefreshAIOrderCount(int64_t hours, bool isPlayerRefresh) {
    DataCenter::StarRankingActivity& module = saved();
    const cf_starRanking* cfg = cfgStarRanking();
    if (module.AiDatas.Count() == 0 || hours <= 0 || !cfg) return;
    int hoursPerPass = cfg->aiRefreshOnceTime;
    if (hoursPerPass < 1) {
        Log::error("cf_starRanking {} has aiRefreshOnceTime {}: one hour is used", cfg->type, hoursPerPass);
        hoursPerPass = 1;
    }
    // Ten hours at 3 hours per pass make 3 passes, or 2 if the configured maximum is 2. The cap
    // bounds the work and the gain after a long absence.
    int64_t passes = std::min<int64_t>(cf_const::values().activityRankingStarAIMaxRefresh, hours / hoursPerPass);
    // A served order moves this stamp too, so the next hourly count starts from that order.
    module.LastRefreshTime = now();
    const Tiers tiers = isPlayerRefresh
                            ? Tiers{cfg->aiConditionPlayer, cfg->aiProbabilityPlayer, cfg->aiRefreshAddMinPlayer,
                                    cfg->aiRefreshAddMaxPlayer}
                            : Tiers{cfg->aiCondition, cfg->aiProbability, cfg->aiRefreshAddMin, cfg->aiRefreshAddMax};
    // A served order is worth one pass whatever the division gave; its caller passes 1 hour just
    // to get by the check above.
    if (isPlayerRefresh) passes = 1;
    Log::info("_RefreshAIOrderCount：{} hours :{}", passes, hours);
    const size_t usable = tiers.usable();
    for (int64_t pass = 0; pass < passes; ++pass) {
        for (const auto& row : module.AiDatas) {
            // Walks the tiers from the last down and stops at the first whose condition the score
            // meets, whether or not the draw then succeeds. With conditions 0, 50 and 100, a score
            // of 70 uses the tier of 50 alone. The conditions must ascend for this to find the
            // highest tier reached. A gain can put the row in a higher tier on the next pass.
            for (size_t t = usable; t-- > 0;) {
                if (row->score < tiers.condition[t]) continue;
                if (MMath::Random() < tiers.probability[t]) row->score += drawBetween(tiers.addMin[t], tiers.addMax[t]);
                break;
            }
        }
    }
    module.AiDatas.Save();
}

// Joins the player's row to the saved opponents, sorts by score and numbers the places. The list
// shares the opponents' row objects, so the places are written into the saved rows themselves.
const StarRankingActivityMgr::Rows& StarRankingActivityMgr::merge(std::shared_ptr<StarRankingData>& ownData) {
    DataCenter::StarRankingActivity& module = saved();
    datasTmp.assign(module.AiDatas.begin(), module.AiDatas.end());
    selfDataTmp->isOwn = true;
    selfDataTmp->ranking = -1;
    selfDataTmp->name = DB::Account().GetName();
    selfDataTmp->score = module.SumFinishOrder;
    selfDataTmp->level = module.Level;
    selfDataTmp->selfIsLastRank = false;
    selfDataTmp->dataType = StarRankingDataType::Normal;
    ownData = selfDataTmp;
    // Added last, so the stable sort lists the player below opponents of equal score, though they
    // share the place.
    datasTmp.push_back(selfDataTmp);
    std::ranges::stable_sort(datasTmp, [](const auto& a, const auto& b) { return a->score > b->score; });
    for (size_t i = 0; i < datasTmp.size(); ++i) {
        const bool sameAsAbove = i > 0 && datasTmp[i]->score == datasTmp[i - 1]->score;
        // Equal scores share a place and no place is skipped: scores 9, 7, 7, 5 get places 1, 2,
        // 2, 3.
        datasTmp[i]->ranking = i == 0 ? 1 : datasTmp[i - 1]->ranking + (sameAsAbove ? 0 : 1);
    }
    // Also true when the player merely shares the last place, and when there are no opponents at
    // all.
    if (selfDataTmp->ranking == datasTmp.back()->ranking) selfDataTmp->selfIsLastRank = true;
    return datasTmp;
}

std::vector<StarRankingData> StarRankingActivityMgr::GetPlayerData(StarRankingData& ownData) {
    std::shared_ptr<StarRankingData> own;
    std::vector<StarRankingData> copies = copiesOf(merge(own));
    ownData = *own;
    return copies;
}

int StarRankingActivityMgr::GetPlayerRankNum() {
    std::shared_ptr<StarRankingData> own;
    merge(own);
    return own->ranking;
}

void StarRankingActivityMgr::SetFinishOrder(OrderType, int va, bool isClear) {
    // Clearing skips the weekday check, because the settling that uses it may come on a day
    // without a race.
    if (isClear) {
        saved().SumFinishOrder = va;
        return;
    }
    int durDays = 0;
    StarRankingType type{};
    if (_JudgeDuringActivity(durDays, type) == -1) return;
    // The opponents move before the first ranking is taken, so both rankings see the same
    // opponents and a change of place comes from the player's own points.
    _RefreshAIOrderCount(1, true);
    std::shared_ptr<StarRankingData> own;
    merge(own);
    // Kept as a number, since `own` points to the row that the second merge overwrites.
    const int before = own->ranking;
    saved().SumFinishOrder = saved().SumFinishOrder + va;
    const Rows& rows = merge(own);
    const Ref<GBattle> board = GBattle::ActiveBattle();
    // The notice needs a new place, an open board that is not a tower, and a player who is not in
    // the last place.
    if (own->ranking == before || !board || board->isTower() || own->selfIsLastRank) return;
    showClimb(rows, *own);
}

void StarRankingActivityMgr::showClimb(const Rows& rows, const StarRankingData& own) {
    if (screens().showClimb) screens().showClimb(copiesOf(rows), own);
}

// The pointers lead into the config table, which keeps ownership of the rows; a level without rows
// gives an empty list.
std::vector<const cf_starRankingReward*> StarRankingActivityMgr::GetRewards(int level) const {
    std::vector<const cf_starRankingReward*> rows;
    for (const cf_starRankingReward& row : DataCfg::cf_starRankingRewards()) {
        if (row.level == level) rows.push_back(&row);
    }
    return rows;
}

int StarRankingActivityMgr::DanGradingConditionBy(int ranking) const {
    const cf_starRanking* cfg = cfgStarRanking();
    if (!cfg || cfg->upDownCondition.size() < 2) return 0;
    // With limits 10 and 40, places 1 to 10 give 1, places 11 to 39 give 0, and places from 40 on
    // give -1. Missing rules leave the player where they are.
    if (ranking <= cfg->upDownCondition[0]) return 1;
    return ranking >= cfg->upDownCondition[1] ? -1 : 0;
}

// The mail is made before the score is cleared, so that its words give the final place and the orders served.
void StarRankingActivityMgr::ActivityEndRewardSendToEmail() {
    DataCenter::StarRankingActivity& module = saved();
    if (!module.IsCanReceive) return;
    std::shared_ptr<StarRankingData> ownRow;
    // Both are copies, as the log entry below still needs the final standings after the score is
    // cleared, and another merge in between would change the shared rows.
    const Rows standings = sharedCopiesOf(merge(ownRow));
    const StarRankingData own = *ownRow;

    const cf_starRankingReward* prize = nullptr;
    for (const cf_starRankingReward* row : GetRewards(own.level)) {
        // Both ends count: a condition of 4 and 10 covers places 4 to 10. The loop runs on after a
        // match, so the last matching row wins. The rows are those of the league the race was run
        // in, before the move below.
        if (row->condition.size() >= 2 && row->condition[0] <= own.ranking && own.ranking <= row->condition[1])
            prize = row;
    }
    const cfbt_reward* rewardRow = prize ? DataCfg::cfbt_rewards().find(prize->rewardId) : nullptr;
    std::shared_ptr<EmailInfo> mail;
    // Without a prize there is no mail and no log entry, but the score, the league and the dates
    // are still settled.
    if (rewardRow) {
        mail = EmailInfo::GetActivityRewardEmailInfo(EmailRewardActivityType::OrderRank, module.EndTime,
                                                     rewardRow->getRewardDatas(false, false, true));
    }

    SetFinishOrder(OrderType::Order, 0, true);
    module.IsCanReceive = false;
    EEvent::ins().Emit(EEventName::OnActivityEntranceInfoChange);

    // Kept before ModifyLevel changes it, so the league dialog gets both the old and the new
    // league; it is called for an unchanged league too.
    const int lastLevel = module.Level;
    const int moves = DanGradingConditionBy(own.ranking);
    if (moves != 0) module.ModifyLevel(moves);
    if (screens().showLeague) screens().showLeague(lastLevel, module.Level);

    if (mail) {
        LogEvent::ins().Activity_Ranking_Reward(standings, own, *rewardRow);
        EmailSystem::EmailManager::Instance().RewardSendToEmail(mail);
    }
    // Removes the stored race, which allows RefreshData to start the next one.
    module.EndTime = 0;
}

int StarRankingActivityMgr::GetActivityEndTime() const {
    return RaceEnd::secondsLeft(saved().EndTime);
}

bool StarRankingActivityMgr::IsCanReceive() const {
    return saved().IsCanReceive;
}

bool StarRankingActivityMgr::IsCanReceive(StarRankingType rankType) const {
    return IsCurrentRankActivity(rankType) && IsCanReceive();
}

bool StarRankingActivityMgr::IsCurrentRankActivity(StarRankingType rankType) const {
    return static_cast<int>(rankType) == saved().RankType;
}

bool StarRankingActivityMgr::IsUnlockOrderActivity() const {
    return IsUnlockOrderActivity(static_cast<StarRankingType>(saved().RankType.Get()));
}

bool StarRankingActivityMgr::IsUnlockOrderActivity(StarRankingType rankType) const {
    const cf_starRanking* row = DataCfg::cf_starRankings().find(static_cast<int>(rankType));
    // A type that the table lacks counts as locked.
    return row && DB::User().Level >= row->levelLimit;
}

int StarRankingActivityMgr::GetStarActivityUnlockLevel(StarRankingType rankType) const {
    const cf_starRanking* row = DataCfg::cf_starRankings().find(static_cast<int>(rankType));
    // Gives 0 for a type that the table lacks, so a 0 here does not mean that the race is open.
    return row ? row->levelLimit : 0;
}

bool StarRankingActivityMgr::IsShowRedPoint() const {
    return IsCanReceive() && IsUnlockOrderActivity();
}
