/*
 * Changes one pass record per type in place and then saves that entry. The record is a shared
 * pointer, so the map cannot notice a change made through it, and each setter has to call
 * `SaveEntry` itself. Setting times or a state that are already there returns early and writes
 * nothing.
 */
#include "data/modules/activities/BattlePass.h"

#include "config/rows/ActivityRows.h"
#include "platform/core/Lists.h"
#include "platform/core/Log.h"

namespace DataCenter {

// A purchase counts through the record's own flag or through the list of bought rows. `start` and
// `end` leave the list alone, so a purchase listed there still counts for a new record with the
// same row id.
bool BattlePass::isBuy(BattlePassType type) {
    const auto pass = getData(type);
    return pass->isBuy || BuyRecordIds.Contains(pass->id);
}

// The whole record is assigned, so level, experience and claims that are not named here fall back
// to their defaults. The object itself stays, and pointers handed out earlier see the new period.
void BattlePass::start(BattlePassType type, const cfbt_battlePass& cfg, int64_t startTime, int64_t endTime) {
    *getData(type) = {.id = cfg.id,
                      .startTime = startTime,
                      .endTime = endTime,
                      .battlePassType = type,
                      .state = ActivityState::During};
    Datas.SaveEntry(type);
}

void BattlePass::setTime(BattlePassType type, int64_t startTime, int64_t endTime) {
    const auto pass = getData(type);
    if (pass->startTime == startTime && pass->endTime == endTime) return;
    if (pass->startTime != startTime) {
        Log::info("BattlePass newData.startTime: {0} startTime: {1}", pass->startTime, startTime);
    }
    if (pass->endTime != endTime) Log::info("BattlePass newData.endTime: {0} endTime: {1}", pass->endTime, endTime);
    pass->startTime = startTime;
    pass->endTime = endTime;
    Datas.SaveEntry(type);
}

void BattlePass::setState(BattlePassType type, ActivityState state) {
    const auto pass = getData(type);
    if (pass->state == state) return;
    Log::info("BattlePass newData.state: {0} newState: {1}", pass->state, state);
    pass->state = state;
    // `end` clears the record, the state just set included, and saves it, so this branch needs no
    // save of its own.
    if (state == ActivityState::NoStart) {
        end(type);
    } else {
        Datas.SaveEntry(type);
    }
}

void BattlePass::end(BattlePassType type) {
    getData(type)->clearData();
    Datas.SaveEntry(type);
}

void BattlePass::setExpLevel(BattlePassType type, int level, int exp) {
    const auto pass = getData(type);
    pass->level = level;
    pass->exp = exp;
    Datas.SaveEntry(type);
}

void BattlePass::setLevelReward(BattlePassType type, int level, bool isFree) {
    const auto pass = getData(type);
    std::vector<int>& claimed = isFree ? pass->freeLevelRewards : pass->paidLevelRewards;
    lists::addOnce(claimed, level);
    Datas.SaveEntry(type);
}

}  // namespace DataCenter
