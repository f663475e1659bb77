/*
 * Runs the generator quest: it opens a quest from the configured rows, follows its task counters,
 * and pays the task rewards and the final one. `refresh` drives it by repairing lost counters,
 * closing a quest without tasks, opening the next one and queuing the dialogs. A finished counter
 * comes in through `OnChangedTaskEvent` and a claim through `claimTask` or `claimFinalReward`, and
 * both the finished counter and the final claim lead back to `refresh`. The quest record and the
 * task counters are stored separately, so a claim has to be marked in both.
 */
#include "activities/creatorGet/CreatorGetManager.h"

#include "activities/ActivityNews.h"
#include "activities/creatorGet/CreatorGetUtils.h"
#include "activities/tasks/TaskEventManager.h"
#include "activities/tasks/TaskEventUtils.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/live/LayerBattle.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/activities/CreatorGet.h"
#include "data/modules/board/Products.h"
#include "framework/time/GTimer.h"
#include "platform/core/Log.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/ShownScreens.h"

namespace {

constexpr const char* taskRewardTag = "CreatorGet";
constexpr const char* finalRewardTag = "CreatorGetPanel";

TaskEventManager& counters() {
    return TaskEventManager::ins();
}

bool mainBoardIsActive() {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    return board && board->battleType() == BattleType::battle;
}

}  // namespace

void CreatorGetManager::setup() {
    data = record();
    // From here on counter changes reach this manager by themselves; the handler sorts out those
    // of other quests.
    counters().OnChangedTaskEvent.add({this, &CreatorGetManager::OnChangedTaskEvent});
}

std::shared_ptr<CreatorGetData> CreatorGetManager::record() const {
    return DB::CreatorGet().GetData(battleType);
}

bool CreatorGetManager::isOpen() const {
    return record()->isOpen;
}

float CreatorGetManager::progress() const {
    const auto quest = record();
    const int tasks = static_cast<int>(quest->taskEventKeys.size());
    // Claimed tasks count, not finished ones: 2 claimed of 3 give about 0.67, even if the third is
    // done. The test for zero tasks avoids a division by zero.
    return tasks > 0 ? static_cast<float>(quest->taskEventRewardGot.size()) / tasks : 0.f;
}

void CreatorGetManager::refresh() {
    data = record();
    CreatorGetData& quest = *data;
    bool changed = false;
    if (quest.isOpen) {
        changed = checkTaskData();
        // Every task of the quest was lost for good: nothing could ever end it.
        if (quest.isOpen && quest.taskEventKeys.empty()) closeEmpty(quest);
    }
    // `openNext` stands first in the expression, as `changed || openNext(quest)` would skip it
    // after a repair.
    if (!quest.isOpen) changed = openNext(quest) || changed;
    queuePops();
    if (changed) DB::CreatorGet().SaveData(battleType);
}

// Rows that can never end, for want of tasks or of a final reward, are passed over and stay used.
bool CreatorGetManager::openNext(CreatorGetData& quest) {
    bool changed = false;
    while (const cf_creatorGet* cfg = CreatorGetUtils::getOneOpenConfig()) {
        // Marked as used before the checks, so that a row which fails them is not offered again on
        // the next turn of the loop.
        DB::CreatorGet().FinishIds.Add(cfg->id);
        changed = true;
        if (!DataCfg::cfbt_rewards().find(cfg->rewardId)) {
            Log::error("the generator quest {} has no final reward: {}", cfg->id, cfg->rewardId);
            continue;
        }
        quest.reset(*cfg, quest.battleType);
        for (const int id : TaskEventUtils::getRandomTaskEvents(*cfg)) {
            const std::string key = counters().registerById(id, battleType);
            // An empty key means that the task could not be registered. The quest starts without
            // it, as long as one other task is left.
            if (!key.empty()) quest.taskEventKeys.set(key, id);
        }
        counters().saveData(taskEventName);
        if (quest.taskEventKeys.empty()) {
            Log::error("the generator quest {} has no task it can count", cfg->id);
            // `reset` has already filled the record for this row, so it is closed again before the
            // next row is tried.
            quest.setOpen(false);
            continue;
        }
        OnNewEventStart();
        break;
    }
    return changed;
}

void CreatorGetManager::closeEmpty(CreatorGetData& quest) {
    Log::error("the generator quest {} lost all of its tasks", quest.id);
    quest.setOpen(false);
    // Saves by itself, because `refresh` may see no repair and find no next quest, and would then
    // save nothing.
    DB::CreatorGet().SaveData(battleType);
}

void CreatorGetManager::queuePops() {
    const CreatorGetData& quest = *data;
    if (quest.isOpen && !quest.isAutoPop) {
        // `opened` hands the dialog back, and while it is there no second preview is queued.
        if (queuedPreview) return;
        ActivityNews::raise({.kind = ActivityNews::Kind::CreatorGetDue,
                             .isPreview = true,
                             .creatorGet = this,
                             .opened = {this, [this](Ref<Object> panel) { queuedPreview = std::move(panel); }}});
        // The final dialog has to wait until the preview has been marked as shown by `setAutoPop`.
        return;
    }
    if (!isAutoFinillyPop && checkFinillyPop() && mainBoardIsActive() && !queuedFinal) {
        ActivityNews::raise({.kind = ActivityNews::Kind::CreatorGetDue,
                             .creatorGet = this,
                             .opened = {this, [this](Ref<Object> panel) { queuedFinal = std::move(panel); }}});
        // Set when the news is raised, not when the dialog opens, so that a refresh in between
        // does not queue it twice.
        isAutoFinillyPop = true;
    }
}

// Counters lost from the store are registered anew; a task that was claimed stays claimed.
bool CreatorGetManager::checkTaskData() {
    CreatorGetData& quest = *record();
    bool repaired = false;
    // A copy of the keys, since the loop erases from the map and adds to it.
    const std::vector<std::string> keys = quest.taskEventKeys.keys();
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        bool has = false;
        counters().getData(taskEventName, *key, has);
        if (has) continue;
        const int id = quest.taskEventKeys.at(*key);
        quest.taskEventKeys.erase(*key);
        const std::string fresh = counters().registerById(id, battleType);
        // A task that can't be registered again stays erased. If that empties the quest, `refresh`
        // closes it.
        if (fresh.empty()) continue;
        quest.taskEventKeys.set(fresh, id);
        // The claim may stand under the lost key or the fresh one, which can be the same text. It
        // is carried to the fresh key and to the new counter, or the task could be claimed a
        // second time.
        if (quest.isClaimed(*key) || quest.isClaimed(fresh)) {
            if (!quest.isClaimed(fresh)) quest.taskEventRewardGot.push_back(fresh);
            counters().getData(taskEventName, fresh)->isGotReward = true;
        }
        repaired = true;
    }
    if (keys.size() != quest.taskEventKeys.size() || repaired) counters().saveData(taskEventName);
    return repaired;
}

bool CreatorGetManager::isCounterDone(const std::string& key) const {
    bool has = false;
    const auto counter = TaskEventManager::ins().getData(taskEventName, key, has);
    // A counter that is missing, or that needs 0, is never done, whatever `isComplete` says.
    return has && counter->needCount > 0 && counter->isComplete();
}

bool CreatorGetManager::checkRed() const {
    const auto quest = record();
    if (quest->taskEventKeys.empty()) return false;
    // Once all tasks are claimed, only the final reward can still light the mark. Before that, one
    // finished but unclaimed task is enough.
    if (quest->taskEventRewardGot.size() >= quest->taskEventKeys.size()) return !quest->isFinallyRewardGot;
    for (const auto& [key, id] : quest->taskEventKeys) {
        if (!quest->isClaimed(key) && isCounterDone(key)) return true;
    }
    return false;
}

bool CreatorGetManager::checkFinillyPop() const {
    const auto quest = record();
    if (quest->taskEventKeys.empty() || quest->isFinallyRewardGot) return false;
    for (const auto& [key, id] : quest->taskEventKeys) {
        // Finished tasks count here even if unclaimed. With 2 of 3 claimed and the third done this
        // returns true, although `progress` is still about 0.67.
        if (!quest->isClaimed(key) && !isCounterDone(key)) return false;
    }
    return true;
}

void CreatorGetManager::setAutoPop() {
    const auto quest = record();
    // `exchange` returns the old value, so only the first call saves.
    if (std::exchange(quest->isAutoPop, true)) return;
    DB::CreatorGet().SaveData(battleType);
}

void CreatorGetManager::addOneTaskRewardGot(const std::shared_ptr<TaskEventData>& eventData) {
    const auto quest = record();
    const std::string& key = eventData->key;
    // Keeps a repeated claim from marking the task again and from taking its items twice.
    if (!quest->taskEventKeys.contains(key) || quest->isClaimed(key)) return;
    counters().setGotReward(taskEventName, key);
    quest->taskEventRewardGot.push_back(key);
    DB::CreatorGet().SaveData(battleType);
    // Only this type of task is paid for with items from the board; for the others the claim ends
    // here.
    if (eventData->type != TaskEventType::ProductMapHas) return;
    // The claim always costs its items. A loaded main board gives them up itself, in the next frame: the item that
    // completed the task may still be landing. Before the board is loaded they go from its save.
    const int productId = eventData->productId;
    const int count = eventData->needCount;
    const Ref<GBattle> board = LayerBattle::battle();
    if (!board) {
        // The call returns how many items it took. A shortage is logged, and the claim stands.
        if (DB::Products().takeOpenMapItems(battleType, productId, count) < count)
            Log::error("the main board holds fewer than {} of {} for {}", count, productId, key);
        return;
    }
    GTimer::ins().addFrameDelay(
        [board, productId, count] {
            // The board is captured by reference handle and tested again, as it may have gone
            // before the next frame.
            if (board) board->productManager()->removeTaskEventProducts(productId, count);
        },
        1, "CreatorGet items");
}

void CreatorGetManager::addFinallyRewardGot() {
    const auto quest = record();
    quest->isFinallyRewardGot = true;
    quest->setOpen(false);
    DB::CreatorGet().SaveData(battleType);
    // Can refill the same record with the next quest, so nothing about the finished one may be
    // read from it afterwards.
    refresh();
    // `openNext` has already raised this if a new quest opened; here it also reaches the listeners
    // when none did.
    OnNewEventStart();
}

void CreatorGetManager::claimTask(const std::shared_ptr<TaskEventData>& eventData) {
    const auto quest = record();
    const auto rewards = TaskEventUtils::claim(*quest, *eventData, [&] { addOneTaskRewardGot(eventData); });
    if (!rewards) return;
    // An empty list is still a completed claim, with nothing to grant or show.
    if (!rewards->empty()) ActivityNews::grantEarned(*rewards, taskRewardTag);
}

const cfbt_reward* CreatorGetManager::finalReward() const {
    // Gives null while there is nothing to claim, which `canClaimFinalReward` turns into false.
    return TaskEventUtils::claimableFinalReward(*record(), progress());
}

bool CreatorGetManager::canClaimFinalReward() const {
    return finalReward();
}

void CreatorGetManager::claimFinalReward() {
    // The claim opens the next quest at once: what is logged is read before.
    const auto quest = record();
    const int id = quest->id;
    const std::vector<std::string> keys = quest->taskEventKeys.keys();
    const auto rewards = TaskEventUtils::claimFinal(*quest, progress(), [this] { addFinallyRewardGot(); });
    if (!rewards) return;
    // Uses the copies made above: if quest 4 was claimed and quest 5 has opened, `quest->id`
    // already reads 5.
    LogEvent::ins().Output_Get_Reward(id, RewardDataListExtend::ToRewardLogString(*rewards), keys);
    ActivityNews::grantEarned(*rewards, finalRewardTag);
}

void CreatorGetManager::OnChangedTaskEvent(TaskEventName name, const std::string& key,
                                           const std::shared_ptr<TaskEventData>& eventData) {
    if (name != taskEventName || !record()->taskEventKeys.contains(key)) return;
    const bool done = eventData->needCount > 0 && eventData->isComplete();
    // Raised for unfinished steps too, so that listeners can follow the progress; all that comes
    // after is for finished tasks.
    OnEventChanged(done);
    const cf_taskEvent* cfg = done ? TaskEventUtils::getConfigById(eventData->id) : nullptr;
    if (!cfg) return;
    // A task without a reward row has nothing to collect, so it is claimed on the spot instead of
    // waiting for the player.
    if (!DataCfg::cfbt_rewards().find(cfg->rewardId)) addOneTaskRewardGot(eventData);
    // Each task id gets one notice. Off the battle layer the id is not noted, so a later change
    // can still show it.
    if (ShownScreens::layerIs(MainLayerTypes::Battle) && std::ranges::find(sidePopIds, cfg->id) == sidePopIds.end()) {
        sidePopIds.push_back(cfg->id);
        showSideNotice(eventData);
    }
    // The last finished task can make the final dialog due, and `queuePops` is reached only
    // through here.
    refresh();
}

void CreatorGetManager::showSideNotice(const std::shared_ptr<TaskEventData>& eventData) {
    ActivityNews::raise({.kind = ActivityNews::Kind::CreatorGetClimb, .taskEvent = eventData});
}
