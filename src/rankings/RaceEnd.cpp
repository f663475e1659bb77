#include "rankings/RaceEnd.h"

#include <climits>

#include "framework/time/GTimeUtils.h"
#include "platform/core/Log.h"

namespace {

constexpr int endTimeSpare = 2;

}  // namespace

int RaceEnd::secondsLeft(int64_t endTime) {
    const int64_t left = endTime - GTimeUtils::GetLocalTimeStamp();
    if (endTime == 0 || left <= 0) return 0;
    if (left > INT_MAX - endTimeSpare) {
        Log::error("get activity end time error {}", endTime);
        return 0;
    }
    return static_cast<int>(left) + endTimeSpare;
}
