#pragma once

#include <map>

#include "economy/energy/EnergeTime.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Signal.h"

// Refills both kinds of energy, and runs their windows of infinite energy. Until `init` every answer is 0 or false.
class EnergeMgr : public GSingleton<EnergeMgr> {
public:
    void setup() override {}
    // The first energy counter that is shown calls this.
    void init();

    // Extends the window of an infinite kind; with 0 minutes it only checks it. Minutes that come before `init` or
    // before the server's time wait in the save.
    void addEnergyInfiniteMinute(MyItemType myItemType, int minute);
    void checkEnergyInfiniteEnd(MyItemType myItemType);

    int getTotalSeconds(MyItemType type) const;
    bool isEnergeFull(MyItemType type) const;
    void AddPhysical(MyItemType type, int num);
    // When the ordinary energy will be full, and whether that is an hour at which to tell the player.
    bool canNotify(DateTime& newDate) const;

    // The kind, and the seconds to its next point or 0.
    Signal<MyItemType, int> OnEnergeTimeProgress;
    // The infinite kind, and the seconds left of its window or 0.
    Signal<MyItemType, int> OnEnergeInfiniteTimeProgress;

private:
    void EnergeTimeProgress(MyItemType tp, int TotalSeconds) { OnEnergeTimeProgress(tp, TotalSeconds); }
    void takeUpWindows();
    void pauseTime(float seconds);
    Callback<> windowTick(MyItemType kind);
    void EnergyInfiniteUpdate() { countDown(MyItemType::EnergyInfinite); }
    void EnergyExtraInfiniteUpdate() { countDown(MyItemType::EnergyExtraInfinite); }
    void countDown(MyItemType kind);
    void endWindow(MyItemType kind, int64_t endedAt);

    std::map<MyItemType, EnergeTime> timeIns;
    std::map<MyItemType, int> infiniteSeconds;
    bool initFlag = false;
};
