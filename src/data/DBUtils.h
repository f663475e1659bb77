#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "enums/BattleType.h"
#include "enums/MyItemType.h"
#include "platform/core/Callback.h"
#include "platform/core/Fields.h"

struct cfbt_reward;

namespace DataCenter {
class AbsDataModel;
}

// Operations around the save that belong to no one module.
class DBUtils {
public:
    // Starts a guest login unless the player is logged in.
    static void CheckGuestLogin();
    // Logs the account in again as it first did, as a guest by the device's id or through its own sign-in, unless
    // a login is under way. The merge at login then sends what waits.
    static void LoginAgain();
    // Whether the server can be asked. If not, a tip says why.
    static bool CheckLoginAndNet();

    // Reads the item counts and desk caches from the server again. Unless forced, the server's counts can only
    // lower the gems. `maxRereqCount` is the number of repeats after a failure.
    static void SyncServerData(bool isForceServerData, bool isNotify, int maxRereqCount = 0,
                               Callback<bool> callBack = {});

    // Applies what an item does beyond being counted: bag slots, infinite energy, rooms, passes and cards.
    static void SpecialItemTypeRewardProcess(MyItemType tp, int value);
    // Grants a reward row's items, leaving out those that are the server's to give.
    static void SetFormClientReward(const cfbt_reward& cfg, const std::string& logTag);

    // A board's entry. A missing one is added with its type's default, and `callNull` is told.
    template <class Value>
    static Value& GetValueByBattleType(OrderedMap<BattleType, Value>& dic, BattleType battleType,
                                       const Callback<BattleType>& callNull = {}) {
        if (dic.tryAdd(battleType, {})) callNull(battleType);
        return dic.at(battleType);
    }

    // The field of a record that has this name and type.
    template <class Value, class Record>
    static std::optional<Value> GetValue(const Record& cls, std::string_view key) {
        const FieldInfo* field = Schema::of<Record>().find(key);
        if (!field || !field->template is<Value>()) return std::nullopt;
        return *static_cast<const Value*>(field->in(&cls));
    }
    // Assigns the named field of a module, if there is one, without saving. Throws for a value that does not fit.
    static void SetValue(DataCenter::AbsDataModel& cls, std::string_view key, const Json& value);
};
