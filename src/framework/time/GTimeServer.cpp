#include "framework/time/GTimeServer.h"

#include "app/Settings.h"
#include "data/DB.h"
#include "data/player/Track.h"
#include "framework/language/GWord.h"
#include "framework/time/GTimeUtils.h"
#include "platform/Host.h"
#include "platform/core/Lists.h"
#include "platform/device/Clock.h"
#include "services/http/HttpMgr.h"
#include "services/http/ServerDataHelper.h"
#include "shell/dialogs/StoryTip.h"

namespace {

constexpr float requestTimeout = 5;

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
};

PerRun<ClockState> state;

bool followsServer() {
    return state->answer && !GTimeServer::CanUseLocalTime();
}

int64_t withTestOffsets(DateTime deviceTime) {
    return deviceTime.addDays(*GTimeServer::TestDays)
        .addHours(*GTimeServer::TestHours)
        .addMinutes(*GTimeServer::TestMinutes)
        .addSeconds(*GTimeServer::TestSeconds)
        .stamp();
}

std::optional<DateTime> utcTimeIn(const HttpResponse* response) {
    const auto envelope = ServerDataHelper::Parse<std::string>(response);
    if (!envelope.succeeded() || !envelope.data) return std::nullopt;
    const auto time = DateTime::parseExact(*envelope.data, GTimeServer::TimeFormatFull);
    if (!time) Log::error("时间配置错误");
    return time;
}

void onReply(const HttpResponse* response, int retryCount) {
    state->isAsking = false;
    if (const auto utc = utcTimeIn(response)) {
        state->answer = {utc->stamp(), GTimeUtils::toDeviceZone(*utc).stamp(), Host::clock().realtimeSinceStartup()};
        state->onGotServerTime();
    } else if (retryCount > 0) {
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
    return state->answer.has_value();
}

bool GTimeServer::CanUseLocalTime() {
    if (lists::contains(state->testDevices, state->selfDeviceId)) return true;
    return DB::isReady() && DB::Track().CanUseLocalTime.Get();
}

bool GTimeServer::CheckServerTime() {
    if (IsServerTime()) return true;
    StoryTip::show(0, GWord::NoNet());
    GetServerTime();
    return false;
}

void GTimeServer::GetServerTime(int retryCount) {
    if (std::exchange(state->isAsking, true)) return;
    state->answer.reset();

    const Settings& settings = Settings::current();
    const auto request = HttpMgr::_GetRequest(
        HttpMethod::Get, fmt::format("{}/common/time?format={}", settings.timeServer, TimeFormatFull),
        {{"CommonServiceToken", settings.serviceToken}}, {},
        [retryCount](HttpRequest&, const HttpResponse* response) { onReply(response, retryCount); });
    request->connectTimeout = request->timeout = requestTimeout;
    request->send();
}

Signal<>& GTimeServer::OnGotServerTime() {
    return state->onGotServerTime;
}

std::string& GTimeServer::SelfDeviceId() {
    return state->selfDeviceId;
}
