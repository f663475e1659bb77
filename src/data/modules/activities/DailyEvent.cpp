/*
 * Creates a board's event record on first use and closes it by mailing an unclaimed last prize,
 * dropping the task counters and putting in a blank record. The counters live in `TaskEvent` under
 * the keys listed in this record, so they must be removed while the old record is still at hand.
 */
#include "data/modules/activities/DailyEvent.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/SaveHooks.h"
#include "data/modules/activities/TaskEvent.h"
#include "enums/EmailRewardActivityType.h"
#include "framework/time/GTimeServer.h"

namespace DataCenter {

std::shared_ptr<DailyEventData> DailyEvent::GetData(BattleType battleType) {
    // A reference to the map's own slot, so filling it below also stores the new record.
    std::shared_ptr<DailyEventData>& event = Datas.Edit().getOrAdd(battleType);
    if (!event) {
        event = std::make_shared<DailyEventData>();
        event->specialProbability = cf_const::values().dailyEventStartProbability;
    }
    return event;
}

// The prize is due when each task's reward was taken but the last one was not: 5 tasks with 4
// rewards taken send nothing. Nothing is marked as sent, so a second call on the same record would
// mail it again.
void DailyEvent::CheckFinallyReward(BattleType battleType) {
    const auto event = Datas.valueOr(battleType);
    if (!event || event->taskEventKeys.empty() || event->isFinallyRewardGot) return;
    if (event->taskEventKeys.size() != event->taskEventRewardGot.size()) return;
    const cfbt_reward* reward = DataCfg::cfbt_rewards().find(event->finallyRewardId);
    if (!reward) return;
    SaveHooks::installed().mailActivityReward(EmailRewardActivityType::DailyEvent, GTimeServer::GetLocalTimeStamp(),
                                              reward->getRewardDatas(true, true, true));
}

void DailyEvent::ClearData(BattleType battleType) {
    if (const auto event = Datas.valueOr(battleType)) {
        CheckFinallyReward(battleType);
        // The board is gone, so its counters are let go and written at once.
        auto& counters = DB::TaskEvent().getData(TaskEventName::DailyEvent);
        for (const std::string& key : event->taskEventKeys.keys()) counters.erase(key);
        DB::TaskEvent().saveData(TaskEventName::DailyEvent);
    }
    // Comes last, since the steps above read the old record. A board without a record gets a blank
    // one too.
    Datas.Set(battleType, std::make_shared<DailyEventData>());
}

}  // namespace DataCenter
