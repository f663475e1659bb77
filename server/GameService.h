#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/Exchange.h"

class Clock;
class ServerStore;

// What the game asks of its server: the time, a token, the save, mail and notices.
class GameService {
public:
    struct Credentials {
        std::string clientId;
        std::string signingSecret;
        std::string serviceToken;
    };

    GameService(ServerStore& store, const Clock& clock, Credentials credentials);

    // Reads the notices and the mails that every new account starts with. Throws for a bad file.
    void loadSeed(const std::filesystem::path& file);
    void addNotice(const Json& notice);

    // Nothing when the request is not one of the game's. Throws a Refusal for one that is not in order.
    std::optional<ServerReply> answer(const ServerRequest& request);

    const Credentials credentials;

private:
    ServerReply tellTime(const ServerRequest& request);
    ServerReply issueToken(const ServerRequest& request);
    ServerReply readSave(const ServerRequest& request);
    ServerReply changeSave(const ServerRequest& request);
    ServerReply deleteAccount(const ServerRequest& request);
    ServerReply listMails(const ServerRequest& request);
    ServerReply readMail(const ServerRequest& request);
    ServerReply claimMail(const ServerRequest& request);
    ServerReply listNotices(const ServerRequest& request);

    int64_t now() const;
    void deliverWelcomeMails(const std::string& userId);
    std::string userOf(const std::string& token);
    Json signedBody(const ServerRequest& request) const;
    std::string mailboxOwner(const ServerRequest& request, const Json& body);

    ServerStore& store;
    const Clock& clock;
    // Both are arrays, guarded by the store's lock.
    std::shared_ptr<Json> welcomeMails;
    std::shared_ptr<Json> notices;
};
