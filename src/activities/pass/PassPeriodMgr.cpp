/*
 * Works out the state of the gold pass from the saved record, the clock and the period table, and
 * derives the level rows, the purchase reward and the countdown from it. RefreshData is the hub:
 * the server-time event, the state query and the countdown all go through it, and it alone starts
 * a period. The const getters only read, so they follow whatever PeriodId was last saved.
 */
#include "activities/pass/PassPeriodMgr.h"

#include <limits>

#include "activities/pass/PassManager.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "data/player/User.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"

void PassPeriodMgr::setup() {
    // Before server time is known, RefreshData answers by player level alone and leaves the saved
    // record untouched; this runs it again once the clock can be relied on.
    GTimeServer::OnGotServerTime().add({this, &PassPeriodMgr::refresh});
}

ActivityState PassPeriodMgr::RefreshData() {
    DataCenter::Pass& pass = DB::Pass();
    if (pass.HasEndPop) return ActivityState::NoStart;
    if (!GTimeServer::IsServerTime()) {
        return DB::User().Level >= noServerTimeLevel ? ActivityState::During : ActivityState::NoStart;
    }
    const int64_t now = GTimeServer::GetLocalTimeStamp();
    // An end of 0 stands for no end set, so it must not count as expired. A passed end is only
    // marked here, and while the mark stays no further period starts.
    if (pass.EndTime != 0 && pass.EndTime < now) {
        pass.HasEndPop = true;
        return ActivityState::NoStart;
    }
    // A saved start that lies ahead of the clock clears the end, which lets the candidate below
    // start afresh.
    if (pass.StartTime != 0 && pass.StartTime > now) pass.EndTime = 0;

    const cfbt_passPeriod* candidate = _JudgeDuringActivity();
    if (candidate && pass.EndTime == 0) {
        startPeriod(*candidate);
        return ActivityState::During;
    }
    if (!candidate) {
        Log::info("pass: no period is open today");
        return ActivityState::NoStart;
    }
    // Only the running period's own row may move its end; another row's dates wait for their own start.
    if (candidate->id == pass.PeriodId) pass.EndTime = GUtils::getTimestamp(candidate->openTime, true);
    return ActivityState::During;
}

void PassPeriodMgr::startPeriod(const cfbt_passPeriod& period) {
    DataCenter::Pass& pass = DB::Pass();
    pass.EndTime = GUtils::getTimestamp(period.openTime, true);
    pass.StartTime = GUtils::getTimestamp(period.openTime, false);
    PassManager::ins().ResetDatabase(period.id);
    pass.HasEndPop = false;
    pass.PeriodId = period.id;
    Log::info("pass start: {0} time:{1}", period.id, period.openTime);
}

const cfbt_passPeriod* PassPeriodMgr::_JudgeDuringActivity() {
    const int level = DB::User().Level;
    for (const auto& [id, row] : DataCfg::cfbt_passPeriods()) {
        if (row.levelLimit > level || !GUtils::IsValidTime(row.openTime)) continue;
        // GetPassCfgs lowers large ids to the last period, so this catches gaps: with rows for
        // periods 1, 2 and 4, id 3 is skipped while id 6 passes with the rows of 4.
        if (GetPassCfgs(row.id).empty()) {
            Log::error("pass: period {} has no level rows, and does not start", row.id);
            continue;
        }
        return &row;
    }
    return nullptr;
}

std::vector<const cfbt_pass*> PassPeriodMgr::GetPassCfgs(int id) const {
    const auto& table = DataCfg::cfbt_passs();
    if (table.empty()) return {};
    if (id == -1) id = GetPassPeriadCfg() ? DB::Pass().PeriodId.Get() : 1;
    if (id == 0) id = 1;
    // Relies on the last row carrying the highest period, so the table must stay sorted by it.
    const int period = std::min(id, table.back().period);
    std::vector<const cfbt_pass*> rows;
    for (const cfbt_pass& row : table) {
        if (row.period == period) rows.push_back(&row);
    }
    return rows;
}

OrderedMap<int, const cfbt_pass*> PassPeriodMgr::GetPassCfgsDic() const {
    OrderedMap<int, const cfbt_pass*> rows;
    for (const cfbt_pass* row : GetPassCfgs()) rows.set(row->ID, row);
    return rows;
}

const cfbt_passPeriod* PassPeriodMgr::GetPassPeriadCfg() const {
    int id = DB::Pass().PeriodId;
    if (id == 0) {
        Log::info("DB.Pass.PeriodId is 0");
        id = 1;
    }
    if (const cfbt_passPeriod* row = DataCfg::cfbt_passPeriods().find(id)) return row;
    return DataCfg::cfbt_passPeriods().find(1);
}

const cfbt_reward* PassPeriodMgr::GetBuyRewards() const {
    const cfbt_passPeriod* period = GetPassPeriadCfg();
    if (!period) return nullptr;
    const cfbt_reward* reward = DataCfg::cfbt_rewards().find(period->rewardId);
    if (!reward) Log::error("no this reward id:{}", period->rewardId);
    return reward;
}

int PassPeriodMgr::GetActivityEndSeconds() {
    // Refreshed first, since this may start a period or move EndTime, which is read below.
    RefreshData();
    if (!GTimeServer::IsServerTime()) return noServerTimeSeconds;
    const int64_t end = DB::Pass().EndTime;
    const int64_t left = end - GTimeServer::GetLocalTimeStamp();
    if (end == 0 || left < 0) return 0;
    // Leaves room for the 2 added below, so that the narrowed sum cannot overflow an int.
    if (left > std::numeric_limits<int>::max() - 2) {
        Log::error("get activity end time error {0}", end);
        return 0;
    }
    // With 10 seconds left the result is 12; with exactly 0 left it stays 0.
    return left >= 1 ? static_cast<int>(left) + 2 : static_cast<int>(left);
}
