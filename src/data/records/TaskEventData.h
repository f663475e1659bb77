#pragma once

#include <string>
#include <vector>

#include "enums/BattleType.h"
#include "enums/MyItemType.h"
#include "enums/TaskEventType.h"
#include "platform/core/Fields.h"

struct cf_dailyEventLib;
struct cf_creatorGet;
struct cf_taskEvent;

// The feature that owns a task.
NAMED_ENUM(TaskEventName, DailyEvent = 1, CreatorGet = 2);
NAMED_ENUM(DailyEventType, Normal = 1, Special = 2, Date = 3);

// The counter of one task.
struct TaskEventData {
    // The board's number, "_" and the task row.
    std::string FIELD(key);
    int FIELD(id);
    TaskEventName FIELD(name);
    TaskEventType FIELD(type);
    int FIELD(needCount);
    int FIELD(nowCount);
    int FIELD(productId);
    MyItemType FIELD(itemType);
    // `anyBattle` counts on every board.
    BattleType FIELD(battleType);
    bool FIELD(isGotReward);
    float FIELD(_sortId);

    // Starts the counter anew for the row, with a goal drawn afresh. `productId` is the item that a goal of holding
    // items asks for, as `setProductId` drew it; 0 takes the row's own.
    TaskEventData& reset(const std::string& newKey, const cf_taskEvent& cfg, BattleType board, int drawnProductId = 0);
    bool isComplete() const { return nowCount >= needCount; }
    void log() const;

    // Draws the goal from the row's range.
    static int getNeedCount(const cf_taskEvent& cfg);
    // The item that a goal of holding items asks for on the board, or 0 when the row has none that suits it. The row
    // itself is left as it is, so that each registration draws for its own board and level.
    static int setProductId(const cf_taskEvent& cfg, BattleType board);
    static std::string getKey(const cf_taskEvent& cfg, BattleType board);
};

// The daily event of one board: a set of tasks with a final reward.
struct DailyEventData {
    int FIELD(id);
    int FIELD(finallyRewardId);
    // The percent chance that the next event is a special one.
    int FIELD(specialProbability);
    // The dated row whose turn is next.
    int FIELD(sortIndex);
    DailyEventType FIELD(type);
    // The task row of each counter key.
    OrderedMap<std::string, int> FIELD(taskEventKeys);
    std::vector<std::string> FIELD(taskEventRewardGot);
    bool FIELD(isFinallyRewardGot);
    // The local stamp at which the event ends.
    int64_t FIELD(timestamp);
    int FIELD(finishDayOfYear);
    BattleType FIELD(battleType);
    bool FIELD(isAutoPop);

    // Starts the row's event now, with no tasks yet. The chance of a special event and the dated rows' turn stay.
    void reset(const cf_dailyEventLib& cfg, BattleType board);
    int claimedCount() const { return static_cast<int>(taskEventRewardGot.size()); }
    bool isClaimed(const std::string& key) const;
};

// The generator quest of one board.
struct CreatorGetData {
    int FIELD(id);
    int FIELD(finallyRewardId);
    // The task row of each counter key.
    OrderedMap<std::string, int> FIELD(taskEventKeys);
    std::vector<std::string> FIELD(taskEventRewardGot);
    bool FIELD(isFinallyRewardGot);
    BattleType FIELD(battleType);
    bool FIELD(isAutoPop);
    bool FIELD(isOpen);

    void setOpen(bool open) { isOpen = open; }
    void reset(const cf_creatorGet& cfg, BattleType board);
    bool isClaimed(const std::string& key) const;
};
