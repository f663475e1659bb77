/*
 * Keeps one running game's devices, preferences and HTTP client, and lets the static functions
 * find them through a single pointer, `current`. The constructor sets that pointer and the
 * destructor clears it. In between, beginFrame() empties the queue that post() fills from any
 * thread, and endFrame() commits the preferences.
 */
#include "platform/Host.h"

#include <mutex>
#include <utility>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/Preferences.h"

namespace {

Host* current = nullptr;
// Guards `current` and its queue against the threads that post.
std::mutex handOver;

}  // namespace

Host::Host(Devices given) : devices(std::move(given)) {
    // Throws before anything is opened, so the game already running and `current` stay as they
    // were.
    if (current) throw std::logic_error("A game is running already");
    store = std::make_unique<Preferences>(devices.dataFolder / "preferences.db");
    client = std::make_unique<HttpClient>(*devices.clock, *devices.device);
    const std::lock_guard lock(handOver);
    current = this;
}

Host::~Host() {
    // Goes while `current` is still set, so that dataFolder() and the device functions still
    // answer during the client's teardown.
    client.reset();
    const std::lock_guard lock(handOver);
    current = nullptr;
}

void Host::beginFrame() {
    std::unique_lock lock(handOver);
    // Takes the whole queue and unlocks before any work runs: std::mutex is not recursive, so work
    // that calls post() would otherwise block on its own thread. What it posts waits for the next
    // frame.
    const auto due = std::exchange(handedOver, {});
    lock.unlock();
    for (const auto& work : due) guarded(work);
    client->poll();
}

void Host::endFrame() {
    store->commit();
}

void Host::post(std::function<void()> work) {
    const std::lock_guard lock(handOver);
    if (current) current->handedOver.push_back(std::move(work));
}

bool Host::isRunning() {
    return current != nullptr;
}

Host& Host::running() {
    if (!current) throw std::logic_error("No game is running");
    return *current;
}

const std::filesystem::path& Host::dataFolder() {
    return running().devices.dataFolder;
}

const std::filesystem::path& Host::packedFolder() {
    return running().devices.packedFolder;
}

Preferences& Host::preferences() {
    return *running().store;
}

HttpClient& Host::http() {
    return *running().client;
}

Clock& Host::clock() {
    return *running().devices.clock;
}

Device& Host::device() {
    return *running().devices.device;
}

Audio& Host::audio() {
    return *running().devices.audio;
}

AdService& Host::ads() {
    return *running().devices.ads;
}

AnalyticsService& Host::analytics() {
    return *running().devices.analytics;
}

AttributionService& Host::attribution() {
    return *running().devices.attribution;
}

CrashReportService& Host::crashReports() {
    return *running().devices.crashReports;
}

NotificationService& Host::notifications() {
    return *running().devices.notifications;
}

SocialService* Host::social() {
    return running().devices.social;
}
