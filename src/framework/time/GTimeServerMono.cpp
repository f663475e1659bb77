/*
 * Sends the first request on creation, then asks every ten seconds and on each return to the app
 * while no answer is held.
 */
#include "framework/time/GTimeServerMono.h"

#include "framework/time/GTimeServer.h"
#include "platform/Host.h"
#include "platform/device/Device.h"

COMPONENT(GTimeServerMono);

namespace {

constexpr float pollInterval = 10;

void askUnlessSynchronised() {
    if (!GTimeServer::IsServerTime()) GTimeServer::GetServerTime();
}

}  // namespace

void GTimeServerMono::onCreate() {
    // Set before the request, so that the test-device check already compares the real id.
    GTimeServer::SelfDeviceId() = Host::device().uniqueId;
    GTimeServer::GetServerTime();
    startRoutine(poll());
}

void GTimeServerMono::onAppPause(bool paused) {
    if (!paused) askUnlessSynchronised();
}

void GTimeServerMono::onAppFocus(bool focused) {
    if (focused) askUnlessSynchronised();
}

Routine GTimeServerMono::poll() {
    co_await nextFrame();
    do {
        co_await seconds(pollInterval);
        // A request still pending is not doubled, as GetServerTime then returns at once.
        askUnlessSynchronised();
    } while (!GTimeServer::IsServerTime());
}
