/*
 * Reads the command line into the server's options, then runs the server until SIGINT or SIGTERM
 * arrives. The stop signals are waited for in the main thread rather than caught by a handler, so
 * the server is shut down by ordinary destructors.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "platform/device/Clock.h"
#include "server/LocalServer.h"

namespace {

constexpr int defaultPort = 8750;

void serveUntilSignalled(const LocalServer::Options& options) {
    // Blocked before any thread starts, so that only the wait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that starts them, so this has to come before the
    // server is built.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const SystemClock clock;
    // Declared after the clock it is given, so it is destroyed first.
    const LocalServer server(options, clock);
    fmt::print("Serving on {}. The game's settings need the two secrets in {}.\n", server.url(),
               options.dataFolder.string());
    // A piped stdout is buffered in full, and the wait below would keep the line from its reader.
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    auto options = LocalServer::Options::packaged({});
    // Set before the option is added, because `capture_default_str` copies the value into the help
    // text at that moment.
    options.port = defaultPort;

    CLI::App commandLine("Kestrova's game and content server. It listens on loopback only.", "kestrova-server");
    commandLine.set_version_flag("--version", "kestrova-server " KESTROVA_VERSION);
    commandLine.add_option("--data", options.dataFolder, "Folder for the store and the secrets")->required();
    commandLine.add_option("--port", options.port, "Port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    commandLine.add_option("--content", options.contentFolder, "Folder of bundles and images");
    commandLine.add_option("--seed", options.seedFile, "JSON file of notices and a new player's mails");
    commandLine.add_option("--client-id", options.clientId, "The game's client id")->capture_default_str();

    try {
        commandLine.parse(argc, argv);
        serveUntilSignalled(options);
        return 0;
    } catch (const CLI::Success& helpOrVersion) {
        // Help and version requests arrive as exceptions too. They derive from `std::exception`,
        // so this handler must stand before the general one.
        return commandLine.exit(helpOrVersion);
    } catch (const std::exception& problem) {
        fmt::print(stderr, "kestrova-server: {}\n", problem.what());
        return 1;
    }
}
