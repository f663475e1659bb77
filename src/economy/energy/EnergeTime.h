#pragma once

#include "enums/MyItemType.h"
#include "platform/core/Callback.h"
#include "platform/core/DateTime.h"

// Refills one kind of energy, a point at a time, up to the cap.
class EnergeTime : public Object {
public:
    // `onProgress` is given the kind and the seconds to its next point, or 0.
    EnergeTime(MyItemType kind, Callback<MyItemType, int> onProgress);

    // How many refills have fallen due, when the first was due at that stamp. `second` is the wait for the next.
    static int getRefreshCount(int64_t nextRefreshTime, int refreshSecond, int& second);

    // Catches up with the saved time of the next point, and counts down from there.
    void InitEnerge();
    // Starts a countdown if one is needed and none runs, and ends one that is not needed.
    void refresh();
    // After a window of infinite energy that ran out at that stamp, maybe while the game was closed.
    void resumeFrom(int64_t endedAt);

    int GetEnerge() const;
    void AddPhysical(int num) { SetPhysical(GetEnerge() + num); }
    // Also while energy is infinite, and until the clock has the server's time.
    bool isEnergeFull() const;
    // When the energy will be full, and whether that is an hour at which to tell the player.
    bool canNotify(DateTime& newDate) const;

    // Until the next point; 0 without a countdown.
    int TotalSeconds = 0;

private:
    void onChangeItem(MyItemType tp, int all, int changed, const std::string& tag);
    void SetPhysical(int physical);
    void SetEnergeTime(int64_t physicalTime);
    void SetTimer(int second);
    void CDTimer();
    void payDuePoints();

    MyItemType selfType;
    Callback<MyItemType, int> OnEnergeTimeProgress;
};
