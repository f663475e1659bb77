/*
 * Puts the game service and the content files behind one HTTP listener on a loopback port. A
 * request passes through the traffic control to answer, which asks the service first and looks for
 * a file only when the service has no route for it. Both can end a request by throwing, and answer
 * turns what they throw into a reply. The port is reserved for the object's whole life, so
 * stopping and starting replaces only the listener.
 */
#include "server/LocalServer.h"

#include "platform/core/Log.h"
#include "platform/device/Profile.h"
#include "platform/storage/Files.h"
#include "platform/storage/Secret.h"

namespace {

constexpr int internalError = 500;

// Links are followed first, so that none leads out of the folder.
bool liesBelow(const Files::Path& file, const Files::Path& folder) {
    // A file that does not exist sets the error code instead of throwing, and so ends as not
    // found.
    std::error_code fileError, folderError;
    const Files::Path realFile = std::filesystem::canonical(file, fileError);
    const Files::Path realFolder = std::filesystem::canonical(folder, folderError);
    return !fileError && !folderError && Files::isSafeRelative(realFile.lexically_relative(realFolder).string());
}

}  // namespace

LocalServer::Options LocalServer::Options::packaged(std::filesystem::path dataFolder) {
    return {.dataFolder = std::move(dataFolder),
            .contentFolder = Profile::packedFolder() / "server",
            .seedFile = Profile::packedFolder() / "server-seed.json"};
}

LocalServer::LocalServer(const Options& options, const Clock& clock)
    : store(options.dataFolder / "store.db"),
      service(store, clock,
              {.clientId = options.clientId,
               .signingSecret = Secret::keptIn(options.dataFolder / "signing-secret"),
               .serviceToken = Secret::keptIn(options.dataFolder / "service-token")}),
      contentFolder(options.contentFolder),
      port(options.port) {
    // The seed is loaded before listening starts, so the first request already finds the mails and
    // notices.
    if (!options.seedFile.empty()) service.loadSeed(options.seedFile);
    start();
}

LocalServer::~LocalServer() {
    stop();
}

std::string LocalServer::url() const {
    return fmt::format("http://127.0.0.1:{}", port.number());
}

void LocalServer::start() {
    if (listener) return;
    traffic.setOpen(true);
    // The reserved number is used here and not the option, which may be zero.
    listener = std::make_unique<HttpListener>(port.number(), [this](const ServerRequest& request) {
        return traffic.pass(request, [&] { return answer(request); });
    });
}

void LocalServer::stop() {
    traffic.setOpen(false);
    listener.reset();
}

ServerReply LocalServer::answer(const ServerRequest& request) {
    try {
        if (auto reply = service.answer(request)) return *reply;
        return serveFile(request);
    } catch (const Refusal& refusal) {
        // A Refusal does not derive from std::exception, so it needs a handler of its own.
        return ServerReply::refusal(refusal.reason, refusal.status);
    } catch (const std::exception& problem) {
        Log::failure("The server could not answer {} {}: {}", request.method, request.path, problem.what());
        return ServerReply::refusal("The server failed", internalError);
    }
}

ServerReply LocalServer::serveFile(const ServerRequest& request) const {
    const bool isContent = request.path.starts_with("/AssetBundle/") || request.path.starts_with("/images/");
    if (request.method == "GET" && isContent && Files::isSafeRelative(request.path.substr(1))) {
        // The leading slash has to go, as joining a folder with an absolute path gives that path
        // alone.
        const Files::Path file = contentFolder / request.path.substr(1);
        if (auto bytes = liesBelow(file, contentFolder) ? Files::read(file) : std::nullopt) {
            return {.body = std::move(*bytes), .contentType = "application/octet-stream"};
        }
    }
    throw Refusal{"Not found", Refusal::NotFound};
}
