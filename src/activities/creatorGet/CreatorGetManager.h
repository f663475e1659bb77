#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/records/TaskEventData.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Signal.h"

class CreatorGetPanel;
struct cfbt_reward;

// Runs the generator quests of the main board: one at a time, in table order, each once, with no end but the claim of
// its final reward.
class CreatorGetManager : public GSingleton<CreatorGetManager> {
public:
    void setup() override;

    // Opens the next quest when none runs, repairs lost counters, and queues the quest's pops.
    void refresh();
    bool isOpen() const;
    bool checkTaskData();
    bool checkRed() const;
    bool checkFinillyPop() const;
    void setAutoPop();
    void addOneTaskRewardGot(const std::shared_ptr<TaskEventData>& eventData);
    void addFinallyRewardGot();
    // The claims that pay: each books itself before anything is paid, and owes its reward until it is paid, so that
    // neither a second tap, a redraw nor a quit in between pays it twice; the reward dialog shows it once it is paid.
    // A task that is not done, is claimed already or is not the quest's pays nothing.
    void claimTask(const std::shared_ptr<TaskEventData>& eventData);
    // Once every task is claimed; the next quest may open.
    bool canClaimFinalReward() const;
    void claimFinalReward();
    void OnChangedTaskEvent(TaskEventName name, const std::string& key,
                            const std::shared_ptr<TaskEventData>& eventData);

    // The main board's record, read afresh: a login replaces it.
    std::shared_ptr<CreatorGetData> record() const;
    // Claimed tasks over all, and 0 for a quest without tasks.
    float progress() const;

    Signal<> OnNewEventStart;
    Signal<bool> OnEventChanged;
    const BattleType battleType = BattleType::battle;
    const TaskEventName taskEventName = TaskEventName::CreatorGet;

private:
    const cfbt_reward* finalReward() const;
    bool openNext(CreatorGetData& quest);
    void closeEmpty(CreatorGetData& quest);
    void queuePops();
    void showSideNotice(const std::shared_ptr<TaskEventData>& eventData);
    bool isCounterDone(const std::string& key) const;

    std::shared_ptr<CreatorGetData> data;
    std::vector<int> sidePopIds;
    bool isAutoFinillyPop = false;
    // The copies that the automatic pops hold.
    Ref<Object> queuedPreview;
    Ref<Object> queuedFinal;
};
