#include "economy/energy/EnergeTime.h"

#include "board/bag/MyItemManager.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"

namespace {

int secondsPerPoint() {
    return std::max(cf_const::values().energeRecoverTime, 1);
}

DataCenter::Saved<int64_t>& nextPointTime(MyItemType kind) {
    return kind == MyItemType::Energy ? DB::User().EnergeTime : DB::User().EnergeExtraTime;
}

}  // namespace

EnergeTime::EnergeTime(MyItemType kind, Callback<MyItemType, int> onProgress)
    : selfType(kind), OnEnergeTimeProgress(std::move(onProgress)) {
    DB::User().onChangeItemAdd({this, &EnergeTime::onChangeItem});
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &EnergeTime::refresh});
    GTimeServer::OnGotServerTime().add({this, &EnergeTime::InitEnerge});
    InitEnerge();
}

int EnergeTime::getRefreshCount(int64_t nextRefreshTime, int refreshSecond, int& second) {
    second = refreshSecond;
    if (nextRefreshTime <= 0) return 0;

    const int64_t elapsed = GTimeServer::GetLocalTimeStamp() - nextRefreshTime;
    if (elapsed < 0) {
        second = static_cast<int>(std::min<int64_t>(refreshSecond, -elapsed));
        return 0;
    }
    second = refreshSecond - static_cast<int>(checked::modulo(elapsed, refreshSecond));
    return static_cast<int>(std::min<int64_t>(elapsed / refreshSecond + 1, std::numeric_limits<int>::max()));
}

void EnergeTime::InitEnerge() {
    if (GTimeCycle::ins().getEverydayState("Energy_buy_State")) DB::User().EnergyDayBuyCount = 0;

    int wait = secondsPerPoint();
    int due = 0;
    if (!isEnergeFull()) {
        due = getRefreshCount(nextPointTime(selfType), secondsPerPoint(), wait);
        due = std::min(due, MyItemManager::getMaxRecoverEnergy() - GetEnerge());
    }
    // A countdown that went on would pay a point that has just been caught up.
    TotalSeconds = 0;
    SetTimer(wait);
    AddPhysical(due);
}

void EnergeTime::refresh() {
    SetTimer(secondsPerPoint());
}

// A window stops the countdown, so the refills since its end are caught up from the end itself.
void EnergeTime::resumeFrom(int64_t endedAt) {
    if (nextPointTime(selfType) <= 0 && !isEnergeFull()) SetEnergeTime(endedAt + secondsPerPoint());
    InitEnerge();
}

void EnergeTime::onChangeItem(MyItemType tp, int, int, const std::string&) {
    if (tp == selfType) refresh();
}

int EnergeTime::GetEnerge() const {
    return DB::User().getItem(selfType);
}

void EnergeTime::SetPhysical(int physical) {
    DB::User().setItem(selfType, physical, "Recover");
}

bool EnergeTime::isEnergeFull() const {
    return GetEnerge() >= MyItemManager::getMaxRecoverEnergy() || DB::User().isEnergeInfinite(selfType) ||
           !GTimeServer::IsServerTime();
}

void EnergeTime::SetEnergeTime(int64_t physicalTime) {
    DataCenter::Saved<int64_t>& saved = nextPointTime(selfType);
    if (GTimeServer::IsServerTime() && saved != physicalTime) saved = physicalTime;
}

void EnergeTime::SetTimer(int second) {
    const bool isFull = isEnergeFull();
    if (!isFull && TotalSeconds > 0) return;

    TotalSeconds = isFull ? 0 : second;
    SetEnergeTime(isFull ? 0 : GTimeServer::GetLocalTimeStamp() + second);
    OnEnergeTimeProgress(selfType, TotalSeconds);
    GTimer::ins().removeTick({this, &EnergeTime::CDTimer});
    if (!isFull) GTimer::ins().addTick({this, &EnergeTime::CDTimer}, 1, "Energy tick " + enumName(selfType));
}

void EnergeTime::CDTimer() {
    --TotalSeconds;
    if (GTimeServer::IsServerTime() && nextPointTime(selfType) > 0) {
        // Ticks come a little late, and over a countdown that would add up to seconds. A frame that stalls, or a
        // clock that jumps, may even pass several points at once.
        const int64_t byTheClock = nextPointTime(selfType) - GTimeServer::GetLocalTimeStamp();
        if (byTheClock <= 0) return payDuePoints();
        TotalSeconds = static_cast<int>(std::min<int64_t>(byTheClock, std::max(TotalSeconds, 0)));
    }
    OnEnergeTimeProgress(selfType, TotalSeconds);
    if (TotalSeconds > 0) return;
    // A reward that was granted silently may have filled it since the countdown began.
    if (GetEnerge() < MyItemManager::getMaxRecoverEnergy()) AddPhysical(1);
    refresh();
}

// Every point that has fallen due by the clock, up to the cap, and a countdown to the next from when it is due.
void EnergeTime::payDuePoints() {
    int wait = secondsPerPoint();
    const int due = getRefreshCount(nextPointTime(selfType), secondsPerPoint(), wait);
    const int room = std::max(MyItemManager::getMaxRecoverEnergy() - GetEnerge(), 0);
    TotalSeconds = 0;
    SetTimer(wait);
    AddPhysical(std::min(due, room));
}

bool EnergeTime::canNotify(DateTime& newDate) const {
    constexpr int leastMinutes = 30;
    constexpr int firstHour = 8;
    constexpr int lastHour = 22;

    newDate = GTimeServer::Now();
    const int missing = MyItemManager::getMaxRecoverEnergy() - GetEnerge();
    if (missing <= 0) return false;
    newDate = newDate.addMinutes(std::max(secondsPerPoint() / 60 * missing, leastMinutes));
    return newDate.hour() >= firstHour && newDate.hour() <= lastHour;
}
