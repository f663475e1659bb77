#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "enums/BattlePassType.h"
#include "platform/core/Callback.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

class CreatorGetManager;
class DailyEventManager;
struct TaskEventData;

// What the activities' rules did, raised on the bus as `EEventName::OnActivityNews` where it happens. The rules only
// announce it; the dialogs that show it listen (`ActivityNewsShow`).
struct ActivityNews {
    enum class Kind {
        RewardsShown,     // `rewards` were granted, or come with what was bought: the reward dialog shows them,
                          // tagged `tag`
        RewardsFly,       // `rewards`, booked as `tag`, were paid: they fly from the places in `from`, one each (the
                          // first where those run out), only to show
        PassShown,        // the dialog of the pass `pass` opens, at once if `isForce` and else in the automatic queue;
                          // `closed` runs as it closes
        GoldPassDue,      // the gold pass's dialog waits its turn in the automatic queue
        GoldPigDue,       // the gold pig's dialog waits its turn
        RateDue,          // the dialog that asks for a rating waits its turn
        DailyEventDue,    // the daily event of `dailyEvent` waits its turn; `closed` runs as its dialog closes, and
                          // `opened` is handed the dialog
        CreatorGetDue,    // the generator quest of `creatorGet` waits its turn, in its preview if `isPreview`; `opened`
                          // is handed the dialog
        CreatorGetClimb,  // a task of the generator quest, `taskEvent`, moved on: the board's side notice shows it
        AutoPopsTrimmed,  // the automatic queue keeps no more than `most` dialogs, the first in its order
        LevelReached,     // the player has reached `level`: the level-up dialog closes, and the notices of what the
                          // level opens come
        LevelPaid,        // the level `level` has paid `rewards`, tagged `tag`, which fly only to show, from the
                          // dialog's reward cell `cell` while it is there
    };

    Kind kind;
    std::vector<RewardData> rewards;
    std::string tag;
    std::vector<Vec2> from;
    BattlePassType pass = BattlePassType::MainPass;
    bool isForce = false;
    bool isPreview = false;
    int most = 0;
    int level = 0;
    int cell = 0;
    DailyEventManager* dailyEvent = nullptr;
    CreatorGetManager* creatorGet = nullptr;
    std::shared_ptr<TaskEventData> taskEvent;
    Callback<> closed;
    Callback<Ref<Object>> opened;

    // Raises it on the bus.
    static void raise(const ActivityNews& news);
    // Grants rewards that the player has earned through the owed rewards, and shows them once they are paid.
    static void grantEarned(const std::vector<RewardData>& rewards, const std::string& tag);
};
