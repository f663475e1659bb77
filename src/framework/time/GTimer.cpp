/*
 * Schedules callbacks in four lists: every frame, after some frames, after a time, and at
 * intervals. Each update walks them in that order, and a small function per list decides whether
 * an entry waits, runs, or runs and ends. Removal only empties an entry's action, and the
 * outermost pass erases such entries at its end, so callbacks may add, remove or even call update
 * while a walk is under way.
 */
#include "framework/time/GTimer.h"

#include "framework/events/ActionExtend.h"
#include "framework/time/GTimerMono.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/core/FrameTime.h"

namespace {

bool holds(const auto& list, const Callback<>& tick) {
    // A removed entry has no action and so no longer matches, which lets the same callback be
    // added again before the pass ends.
    return std::ranges::any_of(list, [&](const auto& data) { return data.action == tick; });
}

void removeFrom(auto& list, const Callback<>& tick) {
    for (auto& data : list) {
        // Erasing here would shift the entries under a walk that is still running.
        if (data.action == tick) data.action = nullptr;
    }
}

void removeAll(auto& list) {
    for (auto& data : list) data.action = nullptr;
}

void compact(auto& list) {
    std::erase_if(list, [](const auto& data) { return !data.action; });
}

}  // namespace

void GTimer::setup() {
    GUtils::GetDontDestroyObjectWithMono<GTimerMono>();
}

void GTimer::addUpdate(Callback<> tick, std::string_view tag) {
    if (!tick) return;
    if (holds(_updateList, tick)) return Log::error("addUpdate repeat: {}", tag);
    _updateList.push_back({std::move(tick), std::string(tag)});
}

void GTimer::removeUpdate(const Callback<>& tick) {
    removeFrom(_updateList, tick);
}

void GTimer::addFrameDelay(Callback<> tick, int frameLater, std::string_view tag) {
    if (tick) _frameDelayList.push_back({{std::move(tick), std::string(tag)}, frameLater});
}

void GTimer::removeFrameDelay(const Callback<>& tick) {
    removeFrom(_frameDelayList, tick);
}

Callback<> GTimer::addDelay(Callback<> tick, float delayTime, std::string_view tag, bool) {
    if (delayTime == 0) ActionExtend::InvokeSafe(tick);
    if (tick && delayTime > 0) _delayList.push_back({{tick, std::string(tag)}, delayTime});
    return tick;
}

void GTimer::addDelayForceExecute(Callback<> tick, float tickTime, std::string_view tag) {
    // The new lambda is not equal to the caller's tick, so removal finds no match. A call to clear
    // still drops it.
    if (tick) addDelay([tick] { ActionExtend::InvokeSafe(tick); }, tickTime, tag);
}

void GTimer::removeDelay(const Callback<>& tick) {
    removeFrom(_delayList, tick);
}

void GTimer::addTick(Callback<> tick, float tickTime, std::string_view tag, int count) {
    if (!tick || tickTime <= 0) return;
    if (holds(_tickList, tick)) return Log::error("addTick repeat: {}", tag);
    // The countdown starts at the full interval, so the first run comes after tickTime and not at
    // once.
    _tickList.push_back({{{std::move(tick), std::string(tag)}, tickTime}, tickTime, count});
}

void GTimer::removeTick(const Callback<>& tick) {
    removeFrom(_tickList, tick);
}

void GTimer::clear() {
    removeAll(_updateList);
    removeAll(_delayList);
    removeAll(_tickList);
}

void GTimer::update() {
    const float elapsed = FrameTime::delta();
    const auto everyFrame = [](BaseData&) { return Turn::Run; };
    // A count of 3 waits for two passes and runs on the third; 0 and 1 both run on the first.
    const auto countFrames = [](FrameDelayData& data) { return --data.frame > 0 ? Turn::Wait : Turn::RunAndEnd; };
    const auto countDown = [=](DelayData& data) { return (data.deley -= elapsed) > 0 ? Turn::Wait : Turn::RunAndEnd; };
    const auto repeat = [=](TickData& data) {
        if (countDown(data) == Turn::Wait) return Turn::Wait;
        // Restarts from the full interval and drops the overshoot: a 1 second tick that comes 0.25
        // seconds late still waits a whole second.
        data.deley = data.deltaTime;
        // A count of 3 gives Run twice and then RunAndEnd.
        return data.count == endless || --data.count > 0 ? Turn::Run : Turn::RunAndEnd;
    };

    // Counts nested passes, since a callback may call update itself. If the inner pass erased
    // entries, the indexes of the outer walk would be wrong.
    ++passesRunning;
    // A list walked later in the pass also takes in what earlier callbacks have just added to it.
    const bool stillExists = walk(_updateList, everyFrame) && walk(_frameDelayList, countFrames) &&
                             walk(_delayList, countDown) && walk(_tickList, repeat);
    // When a callback has destroyed the timer, the short circuit keeps passesRunning from being
    // touched, as the member no longer exists.
    if (stillExists && --passesRunning == 0) dropRemoved();
}

template <class Data>
bool GTimer::walk(std::vector<Data>& list, auto advance) {
    const Ref<GTimer> self = this;
    // The size is fixed at the start, so entries added to this list during the walk wait for the
    // next pass.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        const Turn turn = list[i].action ? advance(list[i]) : Turn::Wait;
        if (turn == Turn::Wait) continue;

        // The callback may grow the list, so it runs from outside it. The tag is lent, as a copy would allocate.
        BaseData running{list[i].action, std::move(list[i].tag)};
        // Emptied before the call, so that the callback can add itself again without being taken
        // for a repeat, and a nested pass does not run it twice.
        if (turn == Turn::RunAndEnd) list[i].action = nullptr;
        const bool succeeded = tryInvoke(running);
        if (!self) return false;
        // Indexed anew, as the callback may have made the vector reallocate.
        list[i].tag = std::move(running.tag);
        // A callback that failed or lost its owner is dropped, or it would log the same error on
        // every turn.
        if (!succeeded) list[i].action = nullptr;
    }
    return true;
}

bool GTimer::tryInvoke(const BaseData& data) {
    if (data.action.ownerGone()) {
        Log::error("GTimer: willExecuteTick is 'null', tag: {}", data.tag);
        return false;
    }
    // Catching here lets the remaining entries run and keeps the pass counter balanced.
    try {
        data.action.callUnguarded();
        return true;
    } catch (const std::exception& problem) {
        Log::failure("InvokeSafe error: {} tag:{}", problem.what(), data.tag);
        return false;
    }
}

void GTimer::dropRemoved() {
    compact(_updateList);
    compact(_frameDelayList);
    compact(_delayList);
    compact(_tickList);
}
