/*
 * Runs the refill timers of two kinds of energy and a timed window of infinite energy for each. A
 * window is saved as its end time, and minutes that cannot be placed on the server's clock yet
 * wait in a cache. `addEnergyInfiniteMinute` extends a window and `checkEnergyInfiniteEnd` starts
 * its ticks or closes it. `countDown` publishes the seconds left, and `endWindow` hands over to
 * the refill timers.
 */
#include "economy/energy/EnergeMgr.h"

#include "data/DB.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"

namespace {

constexpr MyItemType infiniteKinds[] = {MyItemType::EnergyInfinite, MyItemType::EnergyExtraInfinite};

// Every check of a window passes through here, so only a real change is saved.
template <class Value>
void store(DataCenter::SavedMap<MyItemType, Value>& map, MyItemType kind, std::type_identity_t<Value> value) {
    if (!map.contains(kind) || map.at(kind) != value) map.Set(kind, value);
}

}  // namespace

void EnergeMgr::init() {
    if (std::exchange(initFlag, true)) return;
    GTimeServer::OnGotServerTime().add({this, &EnergeMgr::takeUpWindows});
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &EnergeMgr::takeUpWindows});
    for (const MyItemType kind : {MyItemType::Energy, MyItemType::EnergyExtra}) {
        timeIns.try_emplace(kind, kind, Callback<MyItemType, int>{this, &EnergeMgr::EnergeTimeProgress});
    }
    GTimer::ins().onPauseResume.add({this, &EnergeMgr::pauseTime});
    // Comes after the timers are made, because a window that has run out resumes its refill
    // through them.
    takeUpWindows();
}

void EnergeMgr::takeUpWindows() {
    // Adding 0 minutes moves waiting minutes into the window and checks its end.
    for (const MyItemType kind : infiniteKinds) addEnergyInfiniteMinute(kind, 0);
}

void EnergeMgr::pauseTime(float seconds) {
    if (seconds <= 0) return;
    for (auto& [kind, timer] : timeIns) timer.InitEnerge();
    for (const MyItemType kind : infiniteKinds) checkEnergyInfiniteEnd(kind);
}

void EnergeMgr::addEnergyInfiniteMinute(MyItemType myItemType, int minute) {
    if (minute < 0) return;
    DataCenter::User& user = DB::User();
    minute += user.EnergyInfiniteCache.valueOr(myItemType);
    if (initFlag && GTimeServer::IsServerTime()) {
        store(user.EnergyInfiniteCache, myItemType, 0);
        if (minute > 0) {
            // Counts from the later of the old end and now. At 700, 5 minutes turn an end of 1000
            // into 1300, and a past end of 500 into 1000.
            const int64_t from =
                std::max(user.EnergyInfiniteTime.valueOr(myItemType), GTimeServer::GetLocalTimeStamp());
            store(user.EnergyInfiniteTime, myItemType, from + int64_t{minute} * 60);
        }
    } else if (minute > 0) {
        store(user.EnergyInfiniteCache, myItemType, minute);
    }
    checkEnergyInfiniteEnd(myItemType);
}

void EnergeMgr::checkEnergyInfiniteEnd(MyItemType myItemType) {
    if (!initFlag) return;
    GTimer& timer = GTimer::ins();
    if (!GTimeServer::IsServerTime()) {
        // Without the server's time the ticks stop, but the saved end stays, so the window is
        // taken up again when the time arrives.
        for (const MyItemType kind : infiniteKinds) timer.removeTick(windowTick(kind));
        return OnEnergeInfiniteTimeProgress(myItemType, 0);
    }

    timer.removeTick(windowTick(myItemType));
    const int64_t end = DB::User().EnergyInfiniteTime.valueOr(myItemType);
    const int64_t now = GTimeServer::GetLocalTimeStamp();
    // The item must be held as well as time left. An end of 900 seen at 1000 passes on 900; an end
    // of 1200 without the item passes on 1000.
    if (end <= now || DB::User().getItem(myItemType) < 1)
        return endWindow(myItemType, end > 0 ? std::min(end, now) : 0);

    // Starts one above the clock so that the clock decides in `countDown`: with 10 seconds left it
    // holds 11, and the tick a second later takes min(10, 9).
    infiniteSeconds[myItemType] = static_cast<int>(end - now + 1);
    OnEnergeInfiniteTimeProgress(myItemType, infiniteSeconds[myItemType]);
    timer.addTick(windowTick(myItemType), 1, enumName(myItemType) + "Update");
}

// `endedAt` is when the window ran out, or 0 when there was none.
void EnergeMgr::endWindow(MyItemType kind, int64_t endedAt) {
    store(DB::User().EnergyInfiniteTime, kind, 0);
    DB::User().ClearItem(kind, enumName(kind) + " time end");
    OnEnergeInfiniteTimeProgress(kind, 0);
    const MyItemType refilled = kind == MyItemType::EnergyInfinite ? MyItemType::Energy : MyItemType::EnergyExtra;
    for (auto& [energy, timer] : timeIns) {
        if (energy == refilled && endedAt > 0) {
            // The matching energy resumes from the end of the window, which may lie well before
            // now, while the other is only refreshed.
            timer.resumeFrom(endedAt);
        } else {
            timer.refresh();
        }
    }
}

Callback<> EnergeMgr::windowTick(MyItemType kind) {
    const bool isOrdinary = kind == MyItemType::EnergyInfinite;
    // Ticks are added and removed with the callback built here, so both sides name the same
    // method.
    return {this, isOrdinary ? &EnergeMgr::EnergyInfiniteUpdate : &EnergeMgr::EnergyExtraInfiniteUpdate};
}

void EnergeMgr::countDown(MyItemType kind) {
    // Ticks come a little late, which must not lengthen the window.
    const int64_t byTheClock = DB::User().EnergyInfiniteTime.valueOr(kind) - GTimeServer::GetLocalTimeStamp();
    int& left = infiniteSeconds[kind];
    left = static_cast<int>(std::min<int64_t>(left - 1, byTheClock));
    // Reaching 0 does not close the window by itself; the check compares the saved end with the
    // clock again.
    left < 1 ? checkEnergyInfiniteEnd(kind) : OnEnergeInfiniteTimeProgress(kind, left);
}

int EnergeMgr::getTotalSeconds(MyItemType type) const {
    return timeIns.contains(type) ? timeIns.at(type).TotalSeconds : 0;
}

bool EnergeMgr::isEnergeFull(MyItemType type) const {
    return timeIns.contains(type) && timeIns.at(type).isEnergeFull();
}

void EnergeMgr::AddPhysical(MyItemType type, int num) {
    if (timeIns.contains(type)) timeIns.at(type).AddPhysical(num);
}

bool EnergeMgr::canNotify(DateTime& newDate) const {
    newDate = GTimeServer::Now();
    // `initFlag` is tested first, since `at` throws while the timers do not exist.
    return initFlag && timeIns.at(MyItemType::Energy).canNotify(newDate);
}
