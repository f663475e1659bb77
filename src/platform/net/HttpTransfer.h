#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpRequest.h"

// The wire side of one request, private to HttpClient. It gathers what arrives, and the request learns of it only
// in the two report steps, so that no game code ever runs inside the network library.
class HttpTransfer {
public:
    HttpTransfer(std::shared_ptr<HttpRequest> request, CURLM* multi, double now);
    ~HttpTransfer();

    static HttpTransfer& of(CURL* handle);

    // Puts the request on the wire, unless it is there already or has its outcome.
    void start();
    void complete(CURLcode result);
    void fail(std::string reason);
    void checkTime(double now);

    bool hasOutcome() const { return outcome || request->abortWanted; }
    bool wasSentThisFrame() const;
    bool isReadyToEnd() const { return outcome.has_value(); }
    int localPort() const { return port; }
    const HttpRequest& subject() const { return *request; }

    void reportProgress();
    void reportEnd();

private:
    void configure();
    void end(HttpState state);

    static int onConnected(void* self, char* remoteIp, char* localIp, int remotePort, int localPort);
    static size_t onHeader(char* bytes, size_t size, size_t count, void* self);
    static size_t onBody(char* bytes, size_t size, size_t count, void* self);

    std::shared_ptr<HttpRequest> request;
    CURLM* multi;
    CURL* handle = nullptr;
    curl_slist* headerLines = nullptr;
    double sentAt;
    int sentInFrame;
    int port = 0;  // Known once the connection stands.
    std::optional<HttpState> outcome;
    HttpResponse response;
    int64_t received = 0;
    int64_t reported = 0;
    int64_t expected = 0;
};
