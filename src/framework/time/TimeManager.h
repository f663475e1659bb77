#pragma once

#include <cstdint>
#include <deque>

#include "framework/singleton/MonoSingleton.h"

namespace Velmo::Time {

// Runs callbacks after a delay in real time, whatever the time scale or a board's pause.
class TimeManager : public Singleton::MonoSingleton<TimeManager> {
public:
    // Returns the id for `CancelAlert`. Of alerts that are due together, the newest runs first.
    int SetupAlert(float delayTime, Callback<> callback);
    // For a time on the device's clock. One that has passed runs inside the call and gives 0.
    int SetupAlertUTC(int64_t utcInSeconds, Callback<> callback);
    void CancelAlert(int timerId);
    void ResetAll() { _delayActionList.clear(); }

    // This service never synchronises with a server; `GTimeServer` does.
    void GetServerTime() {}
    bool IsServerTimeSynced() const { return false; }
    double ServerTimeUTC() const;

    void update() override;

private:
    struct ActionEvent {
        int ID;
        float TimeStamp;
        Callback<> Handler;
    };

    std::deque<ActionEvent> _delayActionList;  // earliest first
};

}  // namespace Velmo::Time
