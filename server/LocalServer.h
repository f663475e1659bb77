#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/GameService.h"
#include "server/HttpListener.h"
#include "server/ServerStore.h"
#include "server/TrafficControl.h"

// The game and content server, on a loopback port. It runs inside the game, the tools and the tests, or alone as
// kestrova-server. A new one is running.
class LocalServer {
public:
    struct Options {
        // Holds the store and the two secrets, which are made at the first start.
        std::filesystem::path dataFolder;
        // Holds "AssetBundle" and "images".
        std::filesystem::path contentFolder;
        // The notices and a new player's mails; none when empty.
        std::filesystem::path seedFile;
        std::string clientId = "Kestrova";
        // Zero picks a free one.
        int port = 0;

        // With the content and the seed that came with the program.
        static Options packaged(std::filesystem::path dataFolder);
    };

    LocalServer(const Options& options, const Clock& clock);
    ~LocalServer();

    // The address stays the same while the server is switched off and on.
    std::string url() const;
    void start();
    void stop();
    bool isRunning() const { return listener != nullptr; }

    ServerStore store;
    GameService service;
    TrafficControl traffic;

private:
    ServerReply answer(const ServerRequest& request);
    ServerReply serveFile(const ServerRequest& request) const;

    std::filesystem::path contentFolder;
    ReservedPort port;
    std::unique_ptr<HttpListener> listener;
};
