#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "server/Exchange.h"

namespace httplib {
class Server;
}

// Keeps a loopback port for this process, so that a server can be switched off and come back at the same address.
class ReservedPort {
public:
    // Zero picks a free one. Throws when the port is taken.
    explicit ReservedPort(int wanted);
    ~ReservedPort();
    ReservedPort(const ReservedPort&) = delete;

    int number() const { return port; }

private:
    int socket;
    int port = 0;
};

// Answers HTTP on a loopback port, on threads of its own, for as long as it exists.
class HttpListener {
public:
    using Handler = std::function<ServerReply(const ServerRequest&)>;
    static constexpr size_t MaxBodyBytes = 4 << 20;

    HttpListener(int port, Handler handler);
    ~HttpListener();

private:
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
};
