/*
 * Moves one board's daily event through its life: refresh ends an event that is due, draws the
 * next and registers a counter for each of its tasks. Counter changes then arrive by signal and
 * are passed on to the views. A claim is booked in the record first, then logged, and paid last.
 * The methods share the board's saved record and save it after changing it.
 */
#include "activities/dailyEvent/DailyEventManager.h"

#include "activities/ActivityNews.h"
#include "activities/dailyEvent/DailyEventUtils.h"
#include "activities/tasks/TaskEventManager.h"
#include "activities/tasks/TaskEventUtils.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/activities/DailyEvent.h"
#include "data/player/User.h"
#include "framework/time/GTimeServer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/analytics/LogEvent.h"

namespace {

constexpr int percent = 100;
constexpr const char* rewardTag = "DailyEvent";

TaskEventManager& counters() {
    return TaskEventManager::ins();
}

int today() {
    // Good for telling one day from another, not for ordering them, as the number starts again
    // each year.
    return GTimeServer::Now().dayOfYear();
}

}  // namespace

DailyEventManager::DailyEventManager(Ref<GBattle> battle) : BattleManagerBase(std::move(battle)) {
    data = record();
    counters().OnChangedTaskEvent.add({this, &DailyEventManager::OnChangedTaskEvent});
    GTimeServer::OnGotServerTime().add({this, &DailyEventManager::OnGotServerTime});
}

// Undoes the constructor's subscriptions, as the counters and the clock are shared and outlast a
// single board.
void DailyEventManager::destroy() {
    counters().OnChangedTaskEvent.remove({this, &DailyEventManager::OnChangedTaskEvent});
    GTimeServer::OnGotServerTime().remove({this, &DailyEventManager::OnGotServerTime});
}

std::shared_ptr<DailyEventData> DailyEventManager::record() const {
    return DB::DailyEvent().GetData(battle->battleType());
}

bool DailyEventManager::isOpen() const {
    return DB::User().Level >= cf_const::values().dailyEventOpenLevel &&
           !BtConfigManager::GetCf_dailyEventLib(battle->battleType()).empty();
}

int DailyEventManager::taskCount() const {
    return static_cast<int>(record()->taskEventKeys.size());
}

float DailyEventManager::progress() const {
    const auto event = record();
    const int tasks = static_cast<int>(event->taskEventKeys.size());
    // The cast keeps the fraction: 3 claimed of 4 gives 0.75, where whole numbers would give 0.
    return tasks > 0 ? static_cast<float>(event->claimedCount()) / tasks : 0.f;
}

void DailyEventManager::refresh(bool isSpecial) {
    data = record();
    // Without server time nobody can tell whether an event is over, so none is ended or started
    // until OnGotServerTime calls again.
    if (!isOpen() || !GTimeServer::IsServerTime()) return;
    DailyEventData& event = *data;
    // Due in three cases: a special event is asked for, the end time has come, or the final reward
    // was claimed on another day. An event finished on day 120 therefore stays through that day,
    // unless its time runs out first, and gives way on day 121.
    const bool due = isSpecial || event.timestamp <= GTimeServer::GetLocalTimeStamp() ||
                     (event.isFinallyRewardGot && today() != event.finishDayOfYear);
    if (due) {
        endEvent(event);
        // When no new event is found, the save still keeps what endEvent cleared; otherwise the
        // old keys would be back after a restart.
        if (!startEvent(event, isSpecial)) return DB::DailyEvent().SaveData(battle->battleType());
        OnNewEventStart();
    } else if (repairTasks(event)) {
        counters().saveData(taskEventName);
    }
    if (!event.isAutoPop) queueAutoPop();
    DB::DailyEvent().SaveData(battle->battleType());
}

// Mails a final reward that was earned and not claimed, and lets the counters go. The record forgets them, so that
// a board without a next event does not mail the same reward again.
void DailyEventManager::endEvent(DailyEventData& old) {
    // No keys means that no event ran or that it was ended before, so nothing is logged a second
    // time.
    if (old.taskEventKeys.empty()) return;
    LogEvent::ins().Event_Task_End(old.type, static_cast<int>(old.taskEventKeys.size()) - old.claimedCount());
    for (const auto& [key, id] : old.taskEventKeys) {
        if (!old.isClaimed(key)) LogEvent::ins().Event_Unfinished_Task(old.type, id);
    }
    // Comes before the lists are cleared, since the claims they hold are what earns the final
    // reward.
    DB::DailyEvent().CheckFinallyReward(battle->battleType());
    for (const std::string& key : old.taskEventKeys.keys()) counters().remove(taskEventName, key);
    old.taskEventKeys.clear();
    old.taskEventRewardGot.clear();
}

bool DailyEventManager::startEvent(DailyEventData& event, bool isSpecial) {
    const BattleType board = battle->battleType();
    const cf_dailyEventLib* cfg = DailyEventUtils::getConfig(
        board, isSpecial ? DailyEventType::Special : DailyEventType::Normal, event.sortIndex);
    if (!cfg) {
        Log::debug("no DailyEvent at {}", enumName(board));
        return false;
    }
    Log::debug("DailyEvent cfg id:{} sortIndex:{}", cfg->id, event.sortIndex);
    event.reset(*cfg, event.battleType);
    for (const int id : TaskEventUtils::getRandomTaskEvents(*cfg)) {
        const std::string key = counters().registerById(id, board);
        // An empty key means that no counter was made. Such a task is left out, and the event is
        // complete with the remaining ones.
        if (!key.empty()) event.taskEventKeys.set(key, id);
    }
    if (event.taskEventKeys.empty()) Log::error("the daily event {} of {} has no task", cfg->id, enumName(board));
    // The record is saved at once, and so are its counters: a key used again must not find the last event's.
    counters().saveData(taskEventName);
    return true;
}

// Counters lost from the store are registered anew. One whose task was claimed already stays claimed, or its row
// would pay again.
bool DailyEventManager::repairTasks(DailyEventData& event) {
    bool repaired = false;
    // The loop walks a copy of the keys, since the map itself loses and gains entries on the way.
    const std::vector<std::string> keys = event.taskEventKeys.keys();
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        bool has = false;
        counters().getData(taskEventName, *key, has);
        if (has) continue;
        const int id = event.taskEventKeys.at(*key);
        event.taskEventKeys.erase(*key);
        const std::string fresh = counters().registerById(id, battle->battleType());
        if (fresh.empty()) continue;
        event.taskEventKeys.set(fresh, id);
        // The new counter may get the old key again, which must not be listed twice; under a
        // different key the claim is carried over to it. The counter is marked too, so that record
        // and counter agree.
        if (event.isClaimed(*key) || event.isClaimed(fresh)) {
            if (!event.isClaimed(fresh)) event.taskEventRewardGot.push_back(fresh);
            counters().getData(taskEventName, fresh)->isGotReward = true;
        }
        repaired = true;
    }
    return repaired;
}

// One copy for each event. A special event that a claim in the pop of the last one starts gets a pop of its own, and
// the closing of the last one's pop does not count for it.
void DailyEventManager::queueAutoPop() {
    const EventStamp event = stampOf(*record());
    if (autoPanel && autoPanelEvent == event) return;
    autoPanelEvent = event;
    // The closing callback carries the stamp by value, so that it can tell later whether the
    // record still holds the event that was shown.
    ActivityNews::raise({.kind = ActivityNews::Kind::DailyEventDue,
                         .dailyEvent = this,
                         .closed = {this, [this, event] { onAutoPopClosed(event); }},
                         .opened = {this, [this](Ref<Object> panel) { autoPanel = std::move(panel); }}});
}

void DailyEventManager::onAutoPopClosed(EventStamp event) {
    // If a newer event has taken over the stamp, the panel held is no longer this one's to
    // release.
    if (autoPanelEvent == event) autoPanel = nullptr;
    const auto current = record();
    if (stampOf(*current) != event) return;
    current->isAutoPop = true;
    DB::DailyEvent().SaveData(battle->battleType());
}

DailyEventManager::EventStamp DailyEventManager::stampOf(const DailyEventData& event) {
    // The end is needed besides the row, or the same row drawn again would pass for the same
    // event.
    return {event.id, event.timestamp};
}

// Looks for a claim that is waiting, the final reward first and then the tasks. It is not const,
// because it may also bring the record in line with a counter and save it.
bool DailyEventManager::checkRed() {
    const auto event = record();
    if (event->taskEventKeys.empty()) return false;
    if (event->claimedCount() >= std::ssize(event->taskEventKeys) && !event->isFinallyRewardGot) return true;
    for (const auto& [key, id] : event->taskEventKeys) {
        if (event->isClaimed(key)) continue;
        const auto counter = counters().getData(taskEventName, key);
        // A need of 0 or less is no real goal and lights no dot, whatever isComplete says.
        if (counter->needCount <= 0 || !counter->isComplete()) continue;
        // The counter is marked as claimed and the record is not, so the record takes the claim
        // over. From the next call on, the key is skipped as claimed.
        if (counter->isGotReward) {
            event->taskEventRewardGot.push_back(key);
            DB::DailyEvent().SaveData(battle->battleType());
        }
        return true;
    }
    return false;
}

// Books a claim and pays nothing itself. A key that is foreign or already claimed returns at once,
// so a repeated call neither lists the key twice nor takes items off the board twice.
void DailyEventManager::addOneTaskRewardGot(const std::shared_ptr<TaskEventData>& eventData) {
    const auto event = record();
    const std::string& key = eventData->key;
    if (!event->taskEventKeys.contains(key) || event->isClaimed(key)) return;
    counters().setGotReward(taskEventName, key);
    event->taskEventRewardGot.push_back(key);
    DB::DailyEvent().SaveData(battle->battleType());
    // For this type the counted items are given up with the claim: a need of 3 asks the board to
    // remove 3 of that product.
    if (eventData->type == TaskEventType::ProductMapHas) {
        battle->productManager()->removeTaskEventProducts(eventData->productId, eventData->needCount);
    }
}

void DailyEventManager::addFinallyRewardGot() {
    const auto event = record();
    // Set before any refresh below, since ending an event mails a final reward that is earned but
    // not claimed, and this one would then go out twice.
    event->isFinallyRewardGot = true;
    event->finishDayOfYear = today();
    const int draw = Random::shared().range(1, percent + 1);
    // With a stored chance of 30, draws from 1 to 30 win; a chance of 0 cannot win, as the lowest
    // draw is 1. A miss raises the chance for the next event by a fixed step, and a win sets it
    // back to 0.
    const bool special = event->specialProbability >= draw;
    if (special) {
        event->specialProbability = 0;
    } else {
        event->specialProbability += cf_const::values().dailyEventAddProbability;
    }
    // A win at the end of a special event uses up the chance but starts nothing, so two special
    // events do not follow each other directly from here.
    if (special && event->type != DailyEventType::Special) return refresh(true);
    DB::DailyEvent().SaveData(battle->battleType());
    // The entry hides, wherever the claim was made.
    OnNewEventStart();
}

void DailyEventManager::claimTask(const std::shared_ptr<TaskEventData>& eventData) {
    const auto event = record();
    const auto rewards = TaskEventUtils::claim(*event, *eventData, [&] { addOneTaskRewardGot(eventData); });
    // No value means that the task did not qualify and nothing was booked. An empty list is
    // different: the claim is booked and logged, but there is nothing to grant.
    if (!rewards) return;
    LogEvent::ins().Event_Task_Reward(event->type, event->claimedCount(),
                                      RewardDataListExtend::ToRewardLogString(*rewards), eventData->id);
    if (!rewards->empty()) ActivityNews::grantEarned(*rewards, rewardTag);
}

const cfbt_reward* DailyEventManager::finalReward() const {
    return TaskEventUtils::claimableFinalReward(*record(), progress());
}

bool DailyEventManager::canClaimFinalReward() const {
    return finalReward();
}

void DailyEventManager::claimFinalReward() {
    // The claim may start a special event at once: what is logged is read before.
    const auto event = record();
    const DailyEventType type = event->type;
    const int tasks = static_cast<int>(event->taskEventKeys.size());
    const int eventId = event->id;
    const auto rewards = TaskEventUtils::claimFinal(*event, progress(), [this] { addFinallyRewardGot(); });
    if (!rewards) return;
    LogEvent::ins().Event_Task_Finish(type, tasks, RewardDataListExtend::ToRewardLogString(*rewards), eventId);
    ActivityNews::grantEarned(*rewards, rewardTag);
}

void DailyEventManager::OnChangedTaskEvent(TaskEventName name, const std::string& key,
                                           const std::shared_ptr<TaskEventData>& eventData) {
    // The signal carries the counters of other activities and boards too, so the key must belong
    // to this board's event.
    if (name != taskEventName || !record()->taskEventKeys.contains(key)) return;
    // Listeners hear of each change, and get true only when the changed task has reached a real
    // goal.
    OnEventChanged(eventData->needCount > 0 && eventData->isComplete());
}

void DailyEventManager::OnGotServerTime() {
    refresh(false);
    // Raised in any case, because refresh signals only when an event starts. If one did start,
    // listeners are called twice in a row and must bear that.
    OnNewEventStart();
}
