/*
 * Keeps counters in the store that DB::TaskEvent gives and raises them as reports come in.
 * Registration resets a record under a key made from its row and board; item changes, board tags
 * and direct reports then all meet in _checkOrSet, which finds the matching records, bounds their
 * counts, tells the listeners and queues a save. Queued owners wait in one shared list that the
 * delay, a pause or a quit empties. Item changes are heard only after setup has subscribed.
 */
#include "activities/tasks/TaskEventManager.h"

#include "board/live/GBattle.h"
#include "board/rules/ProductTagManager.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "data/DB.h"
#include "data/modules/activities/TaskEvent.h"
#include "data/player/User.h"
#include "enums/MyItemType.h"
#include "enums/OrderType.h"
#include "framework/time/GTimer.h"
#include "platform/core/Log.h"
#include "rooms/AncientUtils.h"

namespace {

constexpr const char* saveTag = "TaskEventManager delay save";
constexpr const char* recallTag = "RecallItem";

// Relies on the order in which the enum declares its kinds: one placed outside this span is
// refused at registration and never matched.
bool isCountedKind(TaskEventType type) {
    return type >= TaskEventType::ItemGot && type <= TaskEventType::CreateCount;
}

// Works one way only: a record for anyBattle takes reports from every board, but a report for
// anyBattle reaches only records that are for anyBattle themselves.
bool countsOn(BattleType recordBoard, BattleType reported) {
    return recordBoard == BattleType::anyBattle || recordBoard == reported;
}

// Stands in for a counter that was lost: one to go, never stored.
TaskEventManager::Record placeholder(const std::string& key) {
    cf_taskEvent empty;
    empty.needCountRange = "1|1";
    auto record = std::make_shared<TaskEventData>();
    record->reset(key, empty, BattleType::anyBattle);
    return record;
}

}  // namespace

void TaskEventManager::setup() {
    GTimer& timer = GTimer::ins();
    // Both signals flush, since delaySaveData empties its list: the second call finds nothing
    // waiting and writes nothing twice.
    timer.onQuit.add({this, &TaskEventManager::delaySaveData});
    timer.onDestryoy.add({this, &TaskEventManager::delaySaveData});
    // A game sent to the background may be killed there without a word.
    timer.onPause.add({this, &TaskEventManager::onPause});
    DB::User().onChangeItemAdd({this, &TaskEventManager::onChangeItem});
}

std::string TaskEventManager::registerById(int id, BattleType battleType) {
    const cf_taskEvent* cfg = DataCfg::cf_taskEvents().find(id);
    if (!cfg) {
        Log::error("no this cf_taskEvents id: {}", id);
        return {};
    }
    return registerEvent(*cfg, battleType);
}

// Every refusal comes before the store is touched, so an empty key means that no counter was made
// or reset.
std::string TaskEventManager::registerEvent(const cf_taskEvent& cfg, BattleType battleType) {
    const auto name = static_cast<TaskEventName>(cfg.nameEnum);
    if (!isNamed(name)) {
        Log::error("cf_taskEvent {} names no feature: {}", cfg.id, cfg.nameEnum);
        return {};
    }
    if (!isCountedKind(cfg.type)) {
        Log::error("cf_taskEvent {} counts nothing: {}", cfg.id, enumName(cfg.type));
        return {};
    }
    if (cfg.type == TaskEventType::BuilRoomStep && AncientUtils::mainRoomIsFinishAll()) return {};
    // The product is settled first because reset stores it in the record; with none to ask for,
    // the row is refused.
    int productId = 0;
    if (cfg.type == TaskEventType::ProductMapHas) {
        productId = TaskEventData::setProductId(cfg, battleType);
        if (productId <= 0) return {};
    }

    const std::string key = TaskEventData::getKey(cfg, battleType);
    Records& records = DB::TaskEvent().getData(name);
    // A new entry starts as a null pointer. An existing record is reset in place, so whoever
    // already holds it sees the new counter too.
    Record& record = records.getOrAdd(key);
    if (record) {
        Log::debug("reset: {}", key);
    } else {
        record = std::make_shared<TaskEventData>();
    }
    record->reset(key, cfg, battleType, productId);
    // `record` refers into the map; the copy keeps the rest of the method independent of what
    // happens to that entry.
    const Record registered = record;
    willSave(name);
    Log::debug("register key: {}", key);

    if (registered->type == TaskEventType::ProductMapHas) {
        // Matching items may lie on the board before the task starts, so the active board is asked
        // to go over this product now.
        if (const Ref<GBattle> board = GBattle::ActiveBattle()) {
            board->productTagManager()->refreshMapProduct(registered->productId);
        }
    }
    return key;
}

// Adds to the count: 3 with a change of 2 becomes 5, if the task needs that many.
void TaskEventManager::check(TaskEventType type, int changeCount, int productId, MyItemType itemType,
                             BattleType battleType, OrderType) {
    _checkOrSet(false, type, changeCount, productId, itemType, battleType);
}

// Replaces the count: 3 with a count of 2 becomes 2, so a counter can also fall this way.
void TaskEventManager::set(TaskEventType type, int count, int productId, MyItemType itemType, BattleType battleType,
                           OrderType) {
    _checkOrSet(true, type, count, productId, itemType, battleType);
}

void TaskEventManager::OnTag(BattleType battleType, int productId, int count) {
    _checkOrSet(true, TaskEventType::ProductMapHas, count, productId, MyItemType::INVALID, battleType);
}

// Spending 5 arrives as -5 and adds 5 to ItemCost. A recall passes its sign on instead: -5 takes
// an ItemGot count of 8 down to 3 and leaves ItemCost alone.
void TaskEventManager::onChangeItem(MyItemType tp, int, int changed, const std::string& tag) {
    // Taking back a sold item returns its price, which was counted as a gain at the sale.
    if (tag == recallTag) return _checkOrSet(false, TaskEventType::ItemGot, changed, 0, tp, BattleType::anyBattle);
    const TaskEventType kind = changed > 0 ? TaskEventType::ItemGot : TaskEventType::ItemCost;
    _checkOrSet(false, kind, std::abs(changed), 0, tp, BattleType::anyBattle);
}

// Claimed counters are frozen. The item kinds don't compare boards, because onChangeItem reports
// with anyBattle and a record bound to one board would otherwise never hear of it.
bool TaskEventManager::matches(const TaskEventData& record, TaskEventType type, int productId, MyItemType itemType,
                               BattleType battleType) {
    if (record.type != type || record.isGotReward || !isCountedKind(type)) return false;
    switch (type) {
        case TaskEventType::ItemGot:
        case TaskEventType::ItemCost: return record.itemType == itemType;
        case TaskEventType::ProductMapHas: return record.productId == productId;
        case TaskEventType::AdCount:
        case TaskEventType::BuilRoomStep: return true;
        default: return countsOn(record.battleType, battleType);
    }
}

// Listeners may register, claim or remove counters as they hear of a change, so the walk goes over a copy and passes
// over a counter that has left the store meanwhile.
void TaskEventManager::_checkOrSet(bool isSet, TaskEventType type, int count, int productId, MyItemType itemType,
                                   BattleType battleType) {
    DataCenter::TaskEvent& store = DB::TaskEvent();
    std::vector<Record> due;
    for (const auto& [name, records] : store.Datas.Get()) {
        for (const auto& [key, record] : records) {
            if (record && matches(*record, type, productId, itemType, battleType)) due.push_back(record);
        }
    }
    for (const Record& record : due) {
        // Comparing pointers, not just keys, also passes over a counter that was removed and
        // registered anew under the same key. The match is asked again because a listener may have
        // claimed or reset the record since the first pass.
        const Record* stored = store.getData(record->name).find(record->key);
        if (!stored || *stored != record || !matches(*record, type, productId, itemType, battleType)) continue;
        const int wanted = isSet ? count : record->nowCount + count;
        // With 4 of 5 counted, a change of 3 gives 7 and is cut to 5, and a change of -6 stops at
        // 0. The inner max keeps the upper bound from falling below the lower, which std::clamp
        // doesn't allow.
        record->nowCount = std::clamp(wanted, 0, std::max(record->needCount, 0));
        OnChangedTaskEvent(record->name, record->key, record);
        willSave(record->name);
    }
}

// A task that is full but unclaimed still asks for its product; only the claim ends that.
bool TaskEventManager::isProductNeed(BattleType battleType, int productId) const {
    for (const auto& [name, records] : DB::TaskEvent().Datas.Get()) {
        for (const auto& [key, record] : records) {
            if (record && !record->isGotReward && record->type == TaskEventType::ProductMapHas &&
                record->productId == productId && countsOn(record->battleType, battleType)) {
                return true;
            }
        }
    }
    return false;
}

TaskEventManager::Record TaskEventManager::getData(TaskEventName name, const std::string& key, bool& has) {
    const Record* stored = DB::TaskEvent().getData(name).find(key);
    has = stored && *stored;
    if (has) return *stored;
    Log::error("no this key: {}", key);
    return placeholder(key);
}

TaskEventManager::Record TaskEventManager::getData(TaskEventName name, const std::string& key) {
    bool has = false;
    return getData(name, key, has);
}

// Neither bounds the count nor tells the listeners. Without isSave nothing is queued either, so
// the change waits for the owner's next save.
void TaskEventManager::setData(TaskEventName name, const std::string& key, int nowCount, bool isSave) {
    getData(name, key)->nowCount = nowCount;
    if (isSave) saveData(name);
}

// Saved at once, not after the delay, so that a game killed in between doesn't come back with the
// reward unclaimed.
void TaskEventManager::setGotReward(TaskEventName name, const std::string& key) {
    getData(name, key)->isGotReward = true;
    saveData(name);
}

void TaskEventManager::remove(TaskEventName name, const std::string& key) {
    if (DB::TaskEvent().getData(name).erase(key)) willSave(name);
}

void TaskEventManager::removeAll(TaskEventName name) {
    DB::TaskEvent().getData(name).clear();
    saveData(name);
}

// This is the live map, so whoever changes it has to ask for the save.
TaskEventManager::Records& TaskEventManager::getAll(TaskEventName name) {
    return DB::TaskEvent().getData(name);
}

void TaskEventManager::saveData(TaskEventName name) {
    DB::TaskEvent().saveData(name);
}

// Each call starts the delay again: with 20, changes at 0 and 15 are written together at 35. An
// owner queued twice is still written once.
void TaskEventManager::willSave(TaskEventName name) {
    _willSaveNames.set(name, 1);
    GTimer& timer = GTimer::ins();
    timer.removeDelay({this, &TaskEventManager::delaySaveData});
    timer.addDelay({this, &TaskEventManager::delaySaveData}, _saveDelayTime, saveTag);
}

void TaskEventManager::delaySaveData() {
    GTimer::ins().removeDelay({this, &TaskEventManager::delaySaveData});
    // The list is swapped for an empty one before the writes, so an owner queued meanwhile waits
    // for the next round.
    for (const TaskEventName name : std::exchange(_willSaveNames, {}).keys()) saveData(name);
}

void TaskEventManager::onPause(bool isPause) {
    if (isPause) delaySaveData();
}
