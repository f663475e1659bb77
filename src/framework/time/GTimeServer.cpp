/*
 * Gives the game's time either from the server's last answer plus the real time since it came, or
 * from the device clock plus the test offsets. A request leaves through the askTime hook and
 * returns to onReply, which stores the answer and raises the signal, or asks again. Answer,
 * pending flag, listeners and hooks share one state object, so the hooks must be installed before
 * the first request.
 */
#include "framework/time/GTimeServer.h"

#include "framework/time/GTimeUtils.h"
#include "platform/Host.h"
#include "platform/core/Lists.h"
#include "platform/core/Log.h"
#include "platform/device/Clock.h"

namespace {

// The server's last answer, and the real time at which it came.
struct Answer {
    int64_t utcStamp = 0;
    int64_t localStamp = 0;
    double realtime = 0;

    int64_t age() const { return static_cast<int64_t>(Host::clock().realtimeSinceStartup() - realtime); }
};

struct ClockState {
    std::optional<Answer> answer;
    bool isAsking = false;
    Signal<> onGotServerTime;
    std::string selfDeviceId = "selfDeviceId";
    std::vector<std::string> testDevices;
    GTimeServer::Hooks hooks;
};

PerRun<ClockState> state;

// An answer alone is not enough: a player allowed on local time stays on the device clock.
bool followsServer() {
    return state->answer && !GTimeServer::CanUseLocalTime();
}

// Applied to device time only, so the offsets have no effect while the clock follows the server.
int64_t withTestOffsets(DateTime deviceTime) {
    return deviceTime.addDays(*GTimeServer::TestDays)
        .addHours(*GTimeServer::TestHours)
        .addMinutes(*GTimeServer::TestMinutes)
        .addSeconds(*GTimeServer::TestSeconds)
        .stamp();
}

std::optional<DateTime> utcTimeIn(const std::optional<std::string>& answer) {
    // A missing answer passes without a log entry; only text in the wrong form is reported.
    if (!answer) return std::nullopt;
    const auto time = DateTime::parseExact(*answer, GTimeServer::TimeFormatFull);
    if (!time) Log::error("时间配置错误");
    return time;
}

void onReply(const std::optional<std::string>& answer, int retryCount) {
    // Cleared before anything else, because the retry below goes through GetServerTime, which
    // returns at once while the flag is set.
    state->isAsking = false;
    if (const auto utc = utcTimeIn(answer)) {
        // The zone shift is worked out once here, so the local time keeps this offset until the
        // next answer.
        state->answer = {utc->stamp(), GTimeUtils::toDeviceZone(*utc).stamp(), Host::clock().realtimeSinceStartup()};
        state->onGotServerTime();
    } else if (retryCount > 0) {
        // With the default count of 1, a failed first reply asks again with 0, and a second
        // failure ends the attempts.
        GTimeServer::GetServerTime(retryCount - 1);
    }
}

}  // namespace

int64_t GTimeServer::GetLocalTimeStamp() {
    return followsServer() ? state->answer->localStamp + state->answer->age()
                           : withTestOffsets(GTimeUtils::deviceNow());
}

int64_t GTimeServer::GetUtcTimeStamp() {
    return followsServer() ? state->answer->utcStamp + state->answer->age()
                           : withTestOffsets(GTimeUtils::deviceUtcNow());
}

DateTime GTimeServer::Now() {
    return DateTime::fromStamp(GetLocalTimeStamp());
}

DateTime GTimeServer::UtcNow() {
    return DateTime::fromStamp(GetUtcTimeStamp());
}

DateTime GTimeServer::Today() {
    return Now().date();
}

bool GTimeServer::IsServerTime() {
    // True also for a player whose clock stays on the device, as it only tells whether an answer
    // is held.
    return state->answer.has_value();
}

bool GTimeServer::CanUseLocalTime() {
    if (lists::contains(state->testDevices, state->selfDeviceId)) return true;
    return state->hooks.savedCanUseLocalTime();
}

bool GTimeServer::CheckServerTime() {
    if (IsServerTime()) return true;
    state->hooks.showNoNet();
    GetServerTime();
    return false;
}

void GTimeServer::GetServerTime(int retryCount) {
    // The hook is tested first, so a call without one leaves the flag unset. The exchange then
    // tests and sets it in one step, which keeps a single request pending.
    if (!state->hooks.askTime || std::exchange(state->isAsking, true)) return;
    state->answer.reset();
    state->hooks.askTime([retryCount](const std::optional<std::string>& answer) { onReply(answer, retryCount); });
}

Signal<>& GTimeServer::OnGotServerTime() {
    return state->onGotServerTime;
}

GTimeServer::Hooks& GTimeServer::hooks() {
    return state->hooks;
}

std::string& GTimeServer::SelfDeviceId() {
    return state->selfDeviceId;
}
