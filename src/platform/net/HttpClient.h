#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Clock;
class Device;
class HttpRequest;
class HttpTransfer;

// Runs any number of requests side by side without ever blocking a frame. Main thread only.
class HttpClient {
public:
    // Time-outs are measured on `clock`. While `device` is not reachable, every new request fails.
    HttpClient(const Clock& clock, const Device& device);
    // Unfinished requests are dropped, and their callbacks do not run.
    ~HttpClient();

    void send(std::shared_ptr<HttpRequest> request);

    // Moves the transfers on, and runs the callbacks of those sent in earlier frames, in the order of sending.
    void poll();

    // Blocks until every request has its outcome or `patience` seconds are over; the next poll() reports them.
    // They go out one after another, so that a server sees them in order. `isStalled` names, by its local port,
    // a connection that is not worth waiting for.
    void settle(double patience, const std::function<bool(int localPort)>& isStalled = {});

    size_t requestsInFlight() const { return transfers.size(); }

    // With `All`, every request and its outcome are logged, secrets hidden. Only failures are at first.
    enum class LogDetail { Failures, All };
    void setLogDetail(LogDetail detail) { logDetail = detail; }
    LogDetail currentLogDetail() const { return logDetail; }
    // The text with the value of every field whose name speaks of a token, a secret, a password, a key or a
    // signature replaced by asterisks: in headers and forms ("name=value"), and in JSON ("name": "value").
    static std::string masked(std::string_view text);

private:
    void pump();
    void logRequest(const HttpRequest& request) const;
    void logOutcome(const HttpRequest& request) const;

    const Clock& clock;
    const Device& device;
    void* multi;
    std::vector<std::shared_ptr<HttpTransfer>> transfers;
    LogDetail logDetail = LogDetail::Failures;
};
