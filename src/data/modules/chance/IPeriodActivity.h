#pragma once

#include "data/store/Saved.h"
#include "enums/ActivityState.h"

namespace DataCenter {

// What the chance games that run in periods have in common. They stay on the device, and outlive the account.
class IPeriodActivity : public AbsDataModel {
public:
    Saved<bool> IsAutoEjected{this, "isAutoEjected", Permanent, Local};
    Saved<bool> IsAutoPopPre{this, "isAutoPopPre", Permanent, Local};
    // Local stamps.
    Saved<int64_t> StartTime{this, "startTime", Permanent, Local};
    Saved<int64_t> EndTime{this, "endTime", Permanent, Local};
    // The period's row, or -1 before the first.
    Saved<int> Period{this, "period", Permanent, Local, -1};
    Saved<ActivityState> State{this, "state", Permanent, Local, ActivityState::NoStart};

    // Puts every field back to its default, on the device too, so that a restart cannot bring the old period back.
    void resetForNewPeriod() {
        InitData();
        for (const SavedField* field : fields()) field->Save();
    }
};

}  // namespace DataCenter
