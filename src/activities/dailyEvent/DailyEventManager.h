#pragma once

#include <memory>
#include <string>
#include <utility>

#include "board/live/BattleManagerBase.h"
#include "data/records/TaskEventData.h"
#include "platform/core/Signal.h"

class DailyEventPanel;
struct cfbt_reward;

// Runs the daily event of one board: a set of counted tasks with a final reward, for a number of hours.
class DailyEventManager : public BattleManagerBase {
public:
    explicit DailyEventManager(Ref<GBattle> battle);

    void refresh() { refresh(false); }
    // Ends the event when it is due and draws the next; repairs lost counters; pops the event once.
    void refresh(bool isSpecial);
    bool isOpen() const;
    bool checkRed();
    void addOneTaskRewardGot(const std::shared_ptr<TaskEventData>& eventData);
    void addFinallyRewardGot();
    // The claims that pay: each books itself before anything is paid, and owes its reward until it is paid, so that
    // neither a second tap, a redraw nor a quit in between pays it twice; the reward dialog shows it once it is paid.
    // A task that is not done, is claimed already or is not the event's pays nothing.
    void claimTask(const std::shared_ptr<TaskEventData>& eventData);
    // Once every task is claimed. A special event may start in place of this one.
    bool canClaimFinalReward() const;
    void claimFinalReward();
    void OnChangedTaskEvent(TaskEventName name, const std::string& key,
                            const std::shared_ptr<TaskEventData>& eventData);
    void OnGotServerTime();
    void destroy() override;

    // The board's record, read afresh: a login replaces it.
    std::shared_ptr<DailyEventData> record() const;
    int taskCount() const;
    // Claimed tasks over all, and 0 for an event without tasks.
    float progress() const;

    Signal<> OnNewEventStart;
    Signal<bool> OnEventChanged;
    const TaskEventName taskEventName = TaskEventName::DailyEvent;

private:
    const cfbt_reward* finalReward() const;
    void endEvent(DailyEventData& old);
    bool startEvent(DailyEventData& event, bool isSpecial);
    bool repairTasks(DailyEventData& event);
    // An event is told from the next by its row and its end.
    using EventStamp = std::pair<int, int64_t>;
    static EventStamp stampOf(const DailyEventData& event);
    void queueAutoPop();
    void onAutoPopClosed(EventStamp event);

    std::shared_ptr<DailyEventData> data;
    // The copy of the dialog that the automatic pops hold, and the event it is for.
    Ref<Object> autoPanel;
    EventStamp autoPanelEvent;
};
