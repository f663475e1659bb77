/*
 * Asks whether the crash-report service can be used, then hands it events and errors. The first
 * instance to start puts the question; the answer sets one of two shared flags. The static calls
 * read those flags, and delayed copies collect in a shared queue that the update drains one at a
 * time.
 */
#include "services/analytics/CrashReportBridge.h"

#include "platform/Host.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Node.h"
#include "platform/vendors/CrashReportService.h"

COMPONENT(CrashReportBridge);

namespace {

constexpr int framesBetweenEvents = 20;
// Busy play makes copies faster than they leave; past this many waiting, the oldest give way.
constexpr size_t mostWaitingEvents = 1000;

struct Param {
    std::string key;
    EventTexts value;
};

PerRun<Ref<CrashReportBridge>> instance;
PerRun<std::deque<Param>> _logParamQue;
PerRun<bool> initSucc;
PerRun<bool> initFailed;

}  // namespace

void CrashReportBridge::start() {
    if (*instance) return self().destroy();
    *instance = this;
    *initSucc = *initFailed = false;
    Log::debug("Checking the crash-report service");
    Host::crashReports().checkDependencies({this, &CrashReportBridge::onDependencyStatus});
}

// Both flags are false until this answer comes, and delayed copies queue up meanwhile; afterwards
// exactly one flag is true.
void CrashReportBridge::onDependencyStatus(const std::string& status) {
    *initSucc = status == CrashReportService::Available;
    *initFailed = !*initSucc;
    if (*initSucc) return Log::debug("The crash-report service is ready");
    Log::error("The crash-report service cannot be used: {}", status);
}

void CrashReportBridge::update() {
    // The counter moves only while the service is ready and copies wait, so a first copy leaves on
    // the 20th such frame.
    if (!*initSucc || _logParamQue->empty() || ++timeIndex < framesBetweenEvents) return;
    timeIndex = 0;
    const Param oldest = std::move(_logParamQue->front());
    _logParamQue->pop_front();
    Host::crashReports().logEvent(oldest.key, oldest.value);
}

void CrashReportBridge::LogEvent(const std::string& key, const EventTexts& properties, bool isDeley) {
    Log::debug("Crash-report event: {}", key);
    if (isDeley && !*initFailed) {
        if (_logParamQue->size() == mostWaitingEvents) _logParamQue->pop_front();
        _logParamQue->push_back({key, properties});
    }
    if (!isDeley && *initSucc) Host::crashReports().logEvent(key, properties);
}

void CrashReportBridge::LogException(const std::string& msg) {
    // Errors are not queued: one that comes before the service is ready is dropped.
    if (*initSucc && !msg.empty()) guarded([&] { Host::crashReports().recordException("mergeCustom: " + msg); });
}
