#pragma once

#include <memory>
#include <string>

#include "data/records/TaskEventData.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Signal.h"

enum class BattleType : int;
enum class MyItemType : int;
enum class OrderType : int;
enum class TaskEventType : int;
struct cf_taskEvent;

// Keeps the task counters of the daily events and the generator quest. The records it hands out are the stored ones;
// changes reach the save after a quiet spell, and at once when the game pauses or quits.
class TaskEventManager : public GSingleton<TaskEventManager> {
public:
    using Record = std::shared_ptr<TaskEventData>;
    using Records = OrderedMap<std::string, Record>;

    static constexpr float _saveDelayTime = 20;

    void setup() override;

    // The counter's key, or empty when the row is missing or refused. Registering a row again for the same board
    // starts its counter anew.
    std::string registerById(int id, BattleType battleType);
    std::string registerEvent(const cf_taskEvent& cfg, BattleType battleType);

    // Feed the counters that watch this kind of event. `orderType` is not looked at.
    void check(TaskEventType type, int changeCount, int productId, MyItemType itemType, BattleType battleType,
               OrderType orderType);
    void set(TaskEventType type, int count, int productId, MyItemType itemType, BattleType battleType,
             OrderType orderType);
    // The board now holds `count` tagged items of the product.
    void OnTag(BattleType battleType, int productId, int count);
    void onChangeItem(MyItemType tp, int all, int changed, const std::string& tag);
    // Whether a running task asks for the item on that board.
    bool isProductNeed(BattleType battleType, int productId) const;

    // A missing key gives a placeholder that is not stored, and `has` false.
    Record getData(TaskEventName name, const std::string& key, bool& has);
    Record getData(TaskEventName name, const std::string& key);
    void setData(TaskEventName name, const std::string& key, int nowCount, bool isSave);
    void setGotReward(TaskEventName name, const std::string& key);
    void remove(TaskEventName name, const std::string& key);
    void removeAll(TaskEventName name);
    Records& getAll(TaskEventName name);

    void saveData(TaskEventName name);
    void willSave(TaskEventName name);
    // Writes every owner that has changes waiting.
    void delaySaveData();
    void onPause(bool isPause);

    // After every change that a report made: the owner, the key and the record.
    Signal<TaskEventName, std::string, Record> OnChangedTaskEvent;

private:
    void _checkOrSet(bool isSet, TaskEventType type, int count, int productId, MyItemType itemType,
                     BattleType battleType);
    static bool matches(const TaskEventData& record, TaskEventType type, int productId, MyItemType itemType,
                        BattleType battleType);

    OrderedMap<TaskEventName, int> _willSaveNames;
};
