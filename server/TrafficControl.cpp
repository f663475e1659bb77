/*
 * Passes a server's requests through scripted faults that can delay, replace or refuse the reply.
 * `pass` runs on the request's own thread: `admit` records the request and picks a fault, and
 * `waitForRelease` parks the thread until another one calls `release` or closes the server. One
 * mutex guards the shared state, but it is not held while `handle` runs, so slow handlers don't
 * block each other here.
 */
#include "server/TrafficControl.h"

#include "platform/core/Strings.h"

namespace {

constexpr int serviceUnavailable = 503;

bool matches(const ServerRequest& request, const std::string& path, const std::string& method) {
    return strings::contains(request.path, path) && (method.empty() || method == request.method);
}

}  // namespace

void TrafficControl::startRecording() {
    const std::lock_guard lock(mutex);
    recording = true;
}

std::vector<ServerRequest> TrafficControl::requests(const std::string& path, const std::string& method) const {
    const std::lock_guard lock(mutex);
    std::vector<ServerRequest> found;
    for (const ServerRequest& request : recorded) {
        if (matches(request, path, method)) found.push_back(request);
    }
    return found;
}

void TrafficControl::forgetRequests() {
    const std::lock_guard lock(mutex);
    recorded.clear();
}

void TrafficControl::script(ServerFault fault) {
    const std::lock_guard lock(mutex);
    faults.push_back(std::move(fault));
}

void TrafficControl::release() {
    const std::lock_guard lock(mutex);
    heldPorts.clear();
    released.notify_all();
}

void TrafficControl::heal() {
    {
        // The inner scope gives the mutex back before `release` locks it; a `std::mutex` must not
        // be locked twice by one thread.
        const std::lock_guard lock(mutex);
        faults.clear();
    }
    release();
}

bool TrafficControl::isHolding(int clientPort) const {
    const std::lock_guard lock(mutex);
    return heldPorts.contains(clientPort);
}

void TrafficControl::setOpen(bool isOpen) {
    const std::lock_guard lock(mutex);
    open = isOpen;
    released.notify_all();
}

ServerReply TrafficControl::pass(const ServerRequest& request, const std::function<ServerReply()>& handle) {
    const auto fault = admit(request);
    if (!fault) return handle();

    std::optional<ServerReply> handled;
    if (fault->afterHandling) handled = handle();
    // With `afterHandling` the request has already taken effect here, even if the wait ends in a
    // 503.
    if (fault->hold && !waitForRelease(request.clientPort)) return {serviceUnavailable};
    if (fault->reply) return *fault->reply;
    return handled ? *handled : handle();
}

std::optional<ServerFault> TrafficControl::admit(const ServerRequest& request) {
    const std::lock_guard lock(mutex);
    if (recording) recorded.push_back(request);
    for (ServerFault& fault : faults) {
        // The first usable fault in script order wins. One with `times` 1 drops to 0 below, and
        // the next match goes to a later fault.
        if (fault.times == 0 || !matches(request, fault.path, fault.method)) continue;
        if (fault.times != ServerFault::Always) --fault.times;
        return fault;
    }
    return std::nullopt;
}

bool TrafficControl::waitForRelease(int clientPort) {
    std::unique_lock lock(mutex);
    heldPorts.insert(clientPort);
    released.wait(lock, [&] { return !open || !heldPorts.contains(clientPort); });
    // A port still in the set means that closing ended the wait: `erase` gives 1, so the result is
    // false.
    return heldPorts.erase(clientPort) == 0;
}
