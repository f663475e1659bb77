#pragma once

// The life cycle of a timed activity: one that runs in configured periods, such as the level passes, the wishing
// pool, bingo, the collect lottery and exchange, and the tower.
//
// A feature derives its manager from `ActivityManagerBase<Itself>`; the base stores nothing, and the feature's saved
// module holds which period runs, when it began and ends, and how it stands (an `ActivityDataBase` field serves
// most). It supplies:
//   - DuringPop / EndingPop: its pop while a period runs, and the end handling of an ended period. EndingPop must
//     leave the state at `NoStart` once the end is handled (mail, reset); the next period starts on the next query.
//   - GetStartTime / GetEndTime / GetActivityPeriods / GetState / SetState: the saved period, read and written
//     (`SavedPeriodActivity<T>` supplies them for a module that holds the usual period fields).
//   - SetActivityConfig(period): load that period's rows into the manager (it is called on every query).
//   - JudgeStartActivity(durDays): which configured period is open at this moment, by its id; -1 for none.
//   - JudgeDuring(): whether the running period is still open; it may refresh the stored times.
//   - ActivityStart(period): reset the saved module for a new period, and store its id, start and end.
//   - GetNoServerTimeState(): what to report before the game clock has the server's time (not started, unless
//     overridden).
//   - InitAIData / RefreshAIData / Get-/SetLastRefreshTime: simulated opponents; an activity without any leaves them.
// and may wrap RefreshData (a daily reset first, then the base's).
//
//   class BingoActivityManager : public ActivityManagerBase<BingoActivityManager> { ... };
//   BingoActivityManager::ins().refresh(false);      // evaluate, and pop what is due
//   BingoActivityManager::ins().GetActivityState();  // runs the state machine: it may end or start a period
//
// Every manager made from this base is listed, so that `ActivityManagers::RefreshEnding()` (on coming home and on
// opening the activity list) runs the end handling of each one whose period is over.

#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

#include "data/modules/chance/IPeriodActivity.h"
#include "data/records/TowerData.h"
#include "enums/ActivityState.h"
#include "framework/singleton/GSingleton.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "platform/core/Callback.h"
#include "platform/core/Log.h"
#include "platform/core/PerRun.h"
#include "platform/core/Signal.h"

// What every timed activity answers, whatever its type.
class ActivityManagers {
public:
    virtual ActivityState refresh(bool isForcePop) = 0;
    virtual ActivityState GetActivityState() = 0;

    // Runs the end handling of every listed activity whose period is over, so that the next one can start.
    static void RefreshEnding() {
        const std::vector<Entry> live = *listed;
        for (const Entry& entry : live) {
            if (entry.alive && entry.activity->GetActivityState() == ActivityState::Ending) {
                if (entry.alive) entry.activity->refresh(false);
            }
        }
    }

protected:
    ActivityManagers() = default;
    ~ActivityManagers() = default;

    static void enlist(const Ref<ISetup>& alive, ActivityManagers* activity) {
        std::erase_if(*listed, [](const Entry& entry) { return !entry.alive; });
        listed->push_back({alive, activity});
    }

private:
    struct Entry {
        Ref<ISetup> alive;
        ActivityManagers* activity;
    };
    static inline PerRun<std::vector<Entry>> listed;
};

template <class T>
class ActivityManagerBase : public GSingleton<T>, public ActivityManagers {
public:
    // Raised 0.05 s after a new period has started.
    Signal<> NewActivityStart;

    void setup() override { GTimeServer::OnGotServerTime().add({this, &ActivityManagerBase::onGotServerTime}); }

    // Evaluates the activity and lets it pop. A failure inside is logged, and the state reached so far returned.
    ActivityState refresh(bool isForcePop) override {
        ActivityState result = ActivityState::NoStart;
        try {
            tryPop(result, isForcePop, {});
        } catch (const std::exception& problem) {
            Log::error("ActivityManagerBase refresh error: {}", problem.what());
        }
        return result;
    }

    // Not a pure query: it runs the state machine, which can end the period or start the next one.
    ActivityState GetActivityState() override { return RefreshData(); }

    // `state` is written before the pop is asked for. `endCall` is the pop's to call.
    virtual bool tryPop(ActivityState& state, bool isForcePop, const Callback<>& endCall) {
        state = GetActivityState();
        switch (state) {
            case ActivityState::During: return DuringPop(isForcePop, endCall);
            case ActivityState::Ending: return EndingPop(isForcePop, endCall);
            default: return false;
        }
    }

    // The seconds left of a running period, for countdowns; 0 when none runs.
    virtual int GetActivityEndTime() {
        if (GetActivityState() != ActivityState::During) return 0;
        const int64_t end = GetEndTime();
        if (end == 0) return 0;
        const int64_t left = end - GTimeServer::GetLocalTimeStamp();
        if (left < 0) return 0;
        if (left > std::numeric_limits<int>::max() - 2) {
            Log::error("get activity end time error {0}", end);
            return 0;
        }
        const int seconds = static_cast<int>(left);
        return seconds >= 1 ? seconds + 2 : seconds;
    }

    virtual void SetState(ActivityState state) = 0;

protected:
    ActivityManagerBase() { enlist(Ref<ISetup>(this), this); }

    // The state machine. A period that is over is stored and answered as `Ending` until its end handling has run;
    // only then can the next period start.
    virtual ActivityState RefreshData() {
        const int64_t now = GTimeServer::GetLocalTimeStamp();
        const int64_t start = GetStartTime();
        const int64_t end = GetEndTime();
        SetActivityConfig(GetActivityPeriods());
        if (GetState() != ActivityState::NoStart) SetState(CustomRefreshData());
        if (GetState() == ActivityState::Ending) return ActivityState::Ending;
        if (!GTimeServer::IsServerTime()) return GetNoServerTimeState();

        if (GetState() == ActivityState::During) {
            if (start < now) {
                const int64_t hours = (std::min(now, end) - GetLastRefreshTime()) / 3600;
                RefreshAIData(static_cast<int>(hours), 0);
                SetLastRefreshTime(GTimeServer::GetLocalTimeStamp());
            }
            if (end < now || !JudgeDuring()) {
                SetState(ActivityState::Ending);
                return ActivityState::Ending;
            }
            return ActivityState::During;
        }

        int durDays = 0;
        const int periods = JudgeStartActivity(durDays);
        if (periods != -1) {
            SetActivityConfig(periods);
            ActivityStart(periods);
            SetState(ActivityState::During);
            InitAIData();
            GTimer::ins().addDelay({this, [this] { NewActivityStart(); }}, 0.05f, "NewActivityStart deley");
        }
        return GetState();
    }

    // A state to store before the time logic runs.
    virtual ActivityState CustomRefreshData() { return ActivityState::During; }

    virtual bool DuringPop(bool isForcePop, const Callback<>& endCall) = 0;
    virtual bool EndingPop(bool isForcePop, const Callback<>& endCall) = 0;
    virtual int64_t GetStartTime() = 0;
    virtual int64_t GetEndTime() = 0;
    virtual ActivityState GetNoServerTimeState() { return ActivityState::NoStart; }
    virtual void SetLastRefreshTime(int64_t /*timestamp*/) {}
    virtual int64_t GetLastRefreshTime() { return 0; }
    virtual int GetActivityPeriods() = 0;
    virtual void SetActivityConfig(int periods) = 0;
    virtual ActivityState GetState() = 0;
    virtual void ActivityStart(int periods) = 0;
    virtual bool JudgeDuring() = 0;
    virtual int JudgeStartActivity(int& durDays) = 0;
    virtual void InitAIData() {}
    virtual void RefreshAIData(int /*hours*/, int /*playerAddScore*/) {}

private:
    void onGotServerTime() { refresh(false); }
};

// An activity whose period is kept in the fields `Period`, `StartTime`, `EndTime` and `State` of its saved module, as
// the wishing pool, bingo and the collect lottery and exchange keep theirs: it names the module, and the period is
// read and written there.
template <class T>
class SavedPeriodActivity : public ActivityManagerBase<T> {
public:
    void SetState(ActivityState state) override { periodSave().State = state; }

protected:
    virtual DataCenter::IPeriodActivity& periodSave() = 0;

    int64_t GetStartTime() override { return periodSave().StartTime; }
    int64_t GetEndTime() override { return periodSave().EndTime; }
    int GetActivityPeriods() override { return periodSave().Period; }
    ActivityState GetState() override { return periodSave().State; }
};
