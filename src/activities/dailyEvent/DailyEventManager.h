#pragma once

#include <memory>
#include <string>
#include <utility>

#include "board/live/BattleManagerBase.h"
#include "data/records/TaskEventData.h"
#include "platform/core/Signal.h"

class DailyEventPanel;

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
