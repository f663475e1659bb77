#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/Exchange.h"

// Something that goes wrong with the requests for a path.
//
//   {.path = "/data", .method = "POST", .reply = ServerReply{500}, .times = 1}
//   {.path = "/connect/token", .hold = true}
struct ServerFault {
    static constexpr int Always = -1;

    // Matches every path that holds this text.
    std::string path;
    // Empty for any.
    std::string method;
    // Sent in place of the true reply.
    std::optional<ServerReply> reply;
    // The request waits for release().
    bool hold = false;
    // The request takes effect first, and only its reply is late or lost.
    bool afterHandling = false;
    int times = Always;
};

// Lets tests and tools watch a server's requests and spoil them. Any thread may use it.
class TrafficControl {
public:
    // Keeps every request from now on.
    void startRecording();
    // The recorded requests whose path holds the text, oldest first.
    std::vector<ServerRequest> requests(const std::string& path = "", const std::string& method = "") const;
    void forgetRequests();

    void script(ServerFault fault);
    // Lets the requests that are held go on.
    void release();
    // Drops all faults, and releases.
    void heal();
    bool isHolding(int clientPort) const;

    // The server's side: answers the request with `handle`, unless a fault says otherwise.
    ServerReply pass(const ServerRequest& request, const std::function<ServerReply()>& handle);
    // While the server is closed, held requests fail at once.
    void setOpen(bool isOpen);

private:
    std::optional<ServerFault> admit(const ServerRequest& request);
    bool waitForRelease(int clientPort);

    mutable std::mutex mutex;
    std::condition_variable released;
    bool recording = false;
    bool open = false;
    std::vector<ServerRequest> recorded;
    std::vector<ServerFault> faults;
    std::set<int> heldPorts;
};
