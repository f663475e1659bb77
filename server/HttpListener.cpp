#include "server/HttpListener.h"

#include <httplib.h>

#include "platform/core/Strings.h"

namespace {

constexpr const char* loopback = "127.0.0.1";
constexpr size_t threads = 10;
constexpr int lengthRequired = 411;
// Every client is on this machine and sends a request at once, so one that goes quiet this long is not coming. A
// longer wait would let a few connections that announce a body and never send it hold every thread.
constexpr time_t quietSecondsAllowed = 1;

void allowRebinding(int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

std::runtime_error cannotListenOn(int port) {
    return std::runtime_error(fmt::format("Cannot listen on {}:{}", loopback, port));
}

ServerRequest plainCopy(const httplib::Request& from) {
    ServerRequest request{.method = from.method, .path = from.path, .target = from.target};
    for (const auto& [name, value] : from.headers) request.headers.emplace(strings::toLower(name), value);
    request.parameters.insert(from.params.begin(), from.params.end());
    request.body = from.body;
    request.clientPort = from.remote_port;
    return request;
}

// The size limit holds only for a plain body of announced length, so no other kind is read at all.
httplib::Server::HandlerResponse refuseUnmeasuredBody(const httplib::Request& request, httplib::Response& response) {
    const bool bodyless = request.method == "GET" || request.method == "HEAD" || request.method == "DELETE";
    const bool encoded = request.has_header("Transfer-Encoding") || request.has_header("Content-Encoding");
    if (!encoded && (bodyless || request.has_header("Content-Length"))) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    response.status = lengthRequired;
    return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

ReservedPort::ReservedPort(int wanted) : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // A socket that is bound but never listens keeps the port out of the system's pool, and refuses connections.
    allowRebinding(socket);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(wanted), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    auto* general = reinterpret_cast<sockaddr*>(&address);
    if (::bind(socket, general, length) != 0 || ::getsockname(socket, general, &length) != 0) {
        ::close(socket);
        throw cannotListenOn(wanted);
    }
    port = ntohs(address.sin_port);
}

ReservedPort::~ReservedPort() {
    ::close(socket);
}

HttpListener::HttpListener(int port, Handler handler) : server(std::make_unique<httplib::Server>()) {
    const auto answer = [handler](const httplib::Request& request, httplib::Response& response) {
        const ServerReply reply = handler(plainCopy(request));
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    };
    server->Get(".*", answer).Post(".*", answer).Delete(".*", answer);
    server->set_pre_routing_handler(refuseUnmeasuredBody);
    server->set_payload_max_length(MaxBodyBytes);
    server->set_tcp_nodelay(true);
    server->set_read_timeout(quietSecondsAllowed, 0);
    // An idle connection would hold a thread and delay stopping by seconds. On loopback a new one costs nothing.
    server->set_keep_alive_max_count(1);
    server->new_task_queue = [] { return new httplib::ThreadPool(threads); };

    int listening = -1;
    server->set_socket_options([&listening](int socket) { allowRebinding(listening = socket); });
    if (!server->bind_to_port(loopback, port)) throw cannotListenOn(port);
    // The library's own backlog of five would stall the burst of requests at a login for a second.
    ::listen(listening, SOMAXCONN);

    thread = std::thread([this] { server->listen_after_bind(); });
    // A stop that came before this would be missed.
    while (!server->is_running()) std::this_thread::yield();
}

HttpListener::~HttpListener() {
    server->stop();
    thread.join();
}
