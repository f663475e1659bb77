#pragma once

#include <optional>
#include <string>

#include "config/rows/ICommonUnlockConfig.h"
#include "config/rows/IConfigbattle.h"
#include "enums/BattlePassType.h"
#include "enums/BattleType.h"
#include "enums/MyItemType.h"
#include "enums/TaskEventType.h"
#include "platform/core/Fields.h"

// The columns of a row that hands out counted tasks.
struct ITaskEvent {
    int FIELD(taskEventCount);  // how many are drawn
    std::string FIELD(taskEventIds);

    int getTaskEventCount() const { return taskEventCount; }
    const std::string& getTaskEventIds() const { return taskEventIds; }
};

// A task that counts something.
struct cf_taskEvent {
    int FIELD(id);
    std::string FIELD(_nameNoUse);
    int FIELD(nameEnum);  // the feature whose counter it listens to
    std::string FIELD(desc);
    TaskEventType FIELD(type);
    int FIELD(rewardId);
    MyItemType FIELD(itemType);
    std::string FIELD(needCountRange);  // "least|most"; empty means one
    int FIELD(productId);
    std::string FIELD(productRandomIds);  // "top level,item,item|..."
};

// A generator quest.
struct cf_creatorGet : ICommonUnlockConfig, ITaskEvent {
    int FIELD(id);
    std::string FIELD(_name);
    std::string FIELD(name);
    std::string FIELD(desc);
    std::string FIELD(openTime);
    std::string FIELD(productLineLimit);  // "line|generator item"
    int FIELD(rewardId);

    std::optional<std::string> getOpenTime() const override { return openTime; }
};

// A daily event of a board.
struct cf_dailyEventLib : IConfigbattle, ITaskEvent {
    int FIELD(type);
    int FIELD(continueHour);
    std::string FIELD(openTime);
    int FIELD(sortId);
    std::string FIELD(name);
    std::string FIELD(desc);
    int FIELD(rewardId);
};

struct cfbt_dailyTask {
    int FIELD(DayIndex);
    int FIELD(TaskIndex);
    int FIELD(TaskCount);  // orders
    int FIELD(RewardId);
    int FIELD(OtherRewardId);
};

// A row of the list of activities.
struct cfg_activity_entrance {
    int FIELD(id);
    int FIELD(functionType);
    std::string FIELD(name);
    std::string FIELD(ordinaryInfo);
    std::string FIELD(lockInfo);
    std::string FIELD(openTime);  // a text key, not a date
    int FIELD(isShowActivity);
    std::string FIELD(itemBgName);
    std::string FIELD(itemIconName);
};

// A level of the gold pass.
struct cfbt_pass {
    int FIELD(ID);
    int FIELD(period);
    int FIELD(level);
    int FIELD(exp);  // only for converting old saves
    int FIELD(expOrderCount);
    int FIELD(gemCost);
    std::string FIELD(freeChestICon);
    std::string FIELD(paidChestICon);
    int FIELD(freeReward);
    std::string FIELD(freeDesc);
    int FIELD(paidReward);
    std::string FIELD(paidDesc);
};

// A period of the gold pass.
struct cfbt_passPeriod {
    int FIELD(id);
    std::string FIELD(name);
    int FIELD(levelLimit);  // a lower bound
    std::string FIELD(expDesc);
    BattleType FIELD(expBattleType);
    std::string FIELD(icon);
    std::string FIELD(openTime);
    int FIELD(rewardId);
    int FIELD(storeId);
};

// The level pass of a board or an event.
struct cfbt_battlePass {
    int FIELD(id);
    BattlePassType FIELD(type);
    int FIELD(expType);
    std::string FIELD(expDesc);
    MyItemType FIELD(expItemType);
    BattleType FIELD(battleType);
    std::string FIELD(name);
    std::string FIELD(desc);
    std::string FIELD(icon);
    int FIELD(levelLimit);  // a lower bound
    std::string FIELD(weekTime);
    std::string FIELD(openTime);
    std::string FIELD(openItem);  // "kind|price"; empty when the store sells it
    int FIELD(rewardId);
    int FIELD(storeId);
};

struct cfbt_battlePassLevel {
    int FIELD(id);
    int FIELD(period);  // the pass
    int FIELD(level);
    int FIELD(exp);
    std::string FIELD(openItem);  // "kind|price"
    int FIELD(freeReward);
    std::string FIELD(freeDesc);
    int FIELD(paidReward);
    std::string FIELD(paidDesc);
};
