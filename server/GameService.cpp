/*
 * Matches a request against a table of routes and runs the handler in one store transaction, so
 * that a handler that throws leaves nothing stored. The save routes find the user by a bearer
 * token. The mail routes first check a signature over the body and some headers, and then that the
 * token, the body and a header name the same user. Handlers throw a Refusal to end early and
 * otherwise return an envelope. The welcome mails and the notices live in memory, and are read and
 * changed under the store's lock.
 */
#include "server/GameService.h"

#include <nlohmann/json.hpp>

#include "platform/core/DateTime.h"
#include "platform/core/Strings.h"
#include "platform/device/Clock.h"
#include "platform/storage/Digest.h"
#include "platform/storage/Files.h"
#include "platform/storage/Secret.h"
#include "server/ServerStore.h"

namespace {

constexpr int64_t SecondsPerDay = 86'400;
constexpr const char* Guest = "guest";
constexpr const char* defaultLanguage = "en-US";

// A body that cannot be parsed gives null instead of an error, so it is refused only if a handler
// asks for it through bodyOf.
std::shared_ptr<const Json> documentOf(const std::string& body) {
    try {
        return json::parse(body);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The reference points into the document that the request shares, so it must not outlive the
// request.
const Json& bodyOf(const ServerRequest& request) {
    if (!request.document) throw Refusal{"The body is not JSON"};
    if (!request.document->is_object()) throw Refusal{"The body is not an object"};
    return *request.document;
}

std::string textIn(const Json& body, const char* name) {
    const Json* member = json::findMember(body, name);
    // A value of another type counts as missing: {"uid": 7} is refused, {"uid": "7"} gives the
    // text 7.
    if (!member || !member->is_string()) throw Refusal{fmt::format("The text \"{}\" is missing", name)};
    return *member;
}

std::string bearerToken(const ServerRequest& request) {
    constexpr std::string_view prefix = "Bearer ";
    const std::string header = request.header("Authorization");
    return header.starts_with(prefix) ? header.substr(prefix.size()) : "";
}

// Only the fields of a list such as "User.items,Products.saveDeskCache" that the save holds.
Json chosenFields(const Json& save, const std::string& list) {
    Json chosen = Json::object();
    for (const std::string& dotted : strings::split(list, ',')) {
        const auto path = strings::split(dotted, '.');
        const Json* value = &save;
        // Walks down one name at a time. Once a name is missing, the value stays null and the
        // field is left out without an error.
        for (const std::string& name : path) value = value ? json::findMember(*value, name) : nullptr;
        if (!value) continue;
        Json* place = &chosen;
        // Indexing creates the objects on the way. With "User.items", a save of {"User": {"items":
        // {"Gems": 60}, "level": 3}} gives {"User": {"items": {"Gems": 60}}}.
        for (const std::string& name : path) place = &(*place)[name];
        *place = *value;
    }
    return chosen;
}

// The title and content of a mail or a notice are each one text, or an object with a text for each language.
void translate(Json& letter, const std::string& language) {
    for (const char* part : {"title", "content"}) {
        if (!letter.contains(part) || !letter[part].is_object()) continue;
        // Falls back from the asked language to en-US and then to an empty text: {"en-US": "Hi"}
        // asked for "fr-FR" gives "Hi".
        letter[part] = letter[part].value(language, letter[part].value(defaultLanguage, ""));
    }
}

}  // namespace

GameService::GameService(ServerStore& store, const Clock& clock, Credentials credentials)
    : credentials(std::move(credentials)),
      store(store),
      clock(clock),
      welcomeMails(json::parse("[]")),
      notices(json::parse("[]")) {}

void GameService::loadSeed(const std::filesystem::path& file) {
    // A file that cannot be read counts as empty text, and the parser is told not to throw, so
    // both cases are left to the check in listOf.
    const Json seed = Json::parse(Files::read(file).value_or(""), nullptr, false);
    const auto listOf = [&](const char* name) {
        const Json* list = json::findMember(seed, name);
        if (!list || !list->is_array() || !std::all_of(list->begin(), list->end(), json::isObject)) {
            throw std::runtime_error(fmt::format("{} must be JSON with a list \"{}\"", file.string(), name));
        }
        return *list;
    };
    store.atomically([&] {
        *welcomeMails = listOf("mails");
        *notices = listOf("notices");
    });
}

void GameService::addNotice(const Json& notice) {
    // The notice is kept in memory only, until loadSeed replaces the list or this object ends.
    store.atomically([&] { notices->push_back(notice); });
}

std::optional<ServerReply> GameService::answer(const ServerRequest& request) {
    struct Route {
        std::string_view method;
        std::string_view path;
        ServerReply (GameService::*handler)(const ServerRequest&);
    };
    // Method and path must both match in full. No two routes share the same pair, so at most one
    // handler runs although the loop goes on.
    static constexpr Route routes[] = {
        {"GET", "/common/time", &GameService::tellTime},
        {"POST", "/connect/token", &GameService::issueToken},
        {"GET", "/data", &GameService::readSave},
        {"POST", "/data", &GameService::changeSave},
        {"DELETE", "/data", &GameService::deleteAccount},
        {"POST", "/mail/api/v1/app/appFindEmail", &GameService::listMails},
        {"POST", "/mail/api/v1/app/appGetEmail", &GameService::readMail},
        {"POST", "/mail/api/v1/app/appClaimEmail", &GameService::claimMail},
        {"POST", "/notice/api/v1/app/appGetNoticeV2", &GameService::listNotices},
    };

    std::optional<ServerReply> reply;
    for (const Route& route : routes) {
        if (route.method != request.method || route.path != request.path) continue;
        // The body is read before the store is locked, so that a large one holds up no other account.
        ServerRequest withDocument = request;
        if (request.method != "GET") withDocument.document = documentOf(request.body);
        // The handler is one transaction, and the store's own calls to atomically join it. A new
        // account and its welcome mails are therefore stored together or not at all.
        store.atomically([&] { reply = (this->*route.handler)(withDocument); });
    }
    return reply;
}

int64_t GameService::now() const {
    return clock.utcSeconds();
}

ServerReply GameService::tellTime(const ServerRequest& request) {
    if (!Secret::matches(request.header("CommonServiceToken"), credentials.serviceToken)) {
        throw Refusal{"Wrong service token", Refusal::Unauthorized};
    }
    return ServerReply::success(DateTime::fromStamp(now()).format());
}

ServerReply GameService::issueToken(const ServerRequest& request) {
    if (request.parameter("client_id") != credentials.clientId ||
        !Secret::matches(request.parameter("client_secret"), credentials.signingSecret)) {
        throw Refusal{"Wrong client id or secret"};
    }
    const std::string provider = request.parameter("provider");
    const std::string externalToken = request.parameter("external_token");
    const bool knownProvider = provider == Guest || provider == "facebook" || provider == "google";
    if (request.parameter("grant_type") != "external" || !knownProvider || externalToken.empty()) {
        throw Refusal{"The form is incomplete"};
    }

    const auto account = store.signIn(provider, externalToken);
    if (account.isNew) deliverWelcomeMails(account.userId);

    // The reply is not made with success, since the token has to stand beside the code at the top
    // level as well as inside the data.
    const Json user{{"UserId", account.userId}, {"Email", ""},      {"DisplayName", ""},
                    {"PhotoUrl", ""},           {"ProviderId", ""}, {"ExternalId", ""}};
    // Tokens never expire, as a guest has no way to get another.
    return {.body = json::dump({{"code", 1},
                                {"msg", ""},
                                {"access_token", account.token},
                                {"expires_in", INT32_MAX},
                                {"token_type", "Bearer"},
                                {"scope", "all.full_access"},
                                {"data", {{"token", account.token}, {"user", user}}}})};
}

void GameService::deliverWelcomeMails(const std::string& userId) {
    // Each mail is copied, so the shared one keeps its days for the next account.
    for (Json mail : *welcomeMails) {
        mail["createAt"] = now();
        // A mail with 7 days expires 7 * 86400 = 604800 seconds after it was made. Without days it
        // lasts one day.
        mail["expireAt"] = now() + mail.value("days", 1) * SecondsPerDay;
        mail["status"] = 0;
        mail.erase("days");
        // The client takes the attachment as a text that holds JSON.
        if (mail["addition"].is_object()) mail["addition"] = json::dump(mail["addition"]);
        store.addMail(userId, mail);
    }
}

std::string GameService::userOf(const std::string& token) {
    const auto user = store.userOfToken(token);
    if (!user || !store.exists(*user)) throw Refusal{"Unknown token", Refusal::Unauthorized};
    return *user;
}

ServerReply GameService::readSave(const ServerRequest& request) {
    const Json save = store.save(userOf(bearerToken(request)));
    const std::string fields = request.parameter("fields");
    return ServerReply::success(fields.empty() ? save : chosenFields(save, fields));
}

ServerReply GameService::changeSave(const ServerRequest& request) {
    const std::string user = userOf(bearerToken(request));
    store.change(user, bodyOf(request));
    return ServerReply::success(Json::object());
}

ServerReply GameService::deleteAccount(const ServerRequest& request) {
    // This does not use userOf, which would refuse the repeat of a deletion that has already
    // succeeded.
    const auto user = store.userOfToken(bearerToken(request));
    if (!user) throw Refusal{"Unknown token", Refusal::Unauthorized};
    const std::string guestDevice = textIn(bodyOf(request), "GuestDeviceid");
    // A repeat, whose first reply may have been lost, succeeds and must not take a newer guest account with it.
    if (store.exists(*user)) {
        store.deleteUser(*user);
        // If the account was itself this device's guest, its identity is gone by now and the
        // search finds nothing.
        if (const auto guest = store.userOfIdentity(Guest, guestDevice)) store.deleteUser(*guest);
    }
    return ServerReply::success(Json::object());
}

// The time stamp is signed but not judged: it may come from a wrong device clock.
Json GameService::signedBody(const ServerRequest& request) const {
    const Json& body = bodyOf(request);
    std::map<std::string, std::string> signedValues;
    for (const auto& [name, value] : body.items()) {
        if (name == "fromTime" || value.is_null() || value == "") continue;
        // A text is signed without quotes, any other value as its JSON. The map sorts by name,
        // which fixes the order of the values.
        signedValues[name] = value.is_string() ? value.get<std::string>() : json::dump(value);
    }
    // These come from the headers and replace body members of the same name. Even an empty one is
    // signed, as a bare separator.
    for (const char* name : {"clientId", "requestId", "timestamp"}) signedValues[name] = request.header(name);

    // With the secret K, solt "7", clientId "Kestrova", requestId "r1", timestamp "99" and the
    // body {"uid": "7", "lang": "en-US"}, the text is K|7|Kestrova|en-US|r1|99|7.
    std::string text = credentials.signingSecret + "|" + request.header("solt");
    for (const auto& [name, value] : signedValues) text += "|" + value;
    if (request.header("clientId") != credentials.clientId ||
        !Secret::matches(request.header("sign"), Digest::sha256(text))) {
        throw Refusal{"Wrong signature"};
    }
    return body;
}

std::string GameService::mailboxOwner(const ServerRequest& request, const Json& body) {
    // Here the header holds the bare token, without the "Bearer " that the save routes expect.
    std::string user = userOf(request.header("Authorization"));
    if (textIn(body, "uid") != user || request.header("solt") != user) throw Refusal{"Not the token's user"};
    return user;
}

ServerReply GameService::listMails(const ServerRequest& request) {
    const Json body = signedBody(request);
    std::vector<Json> mails = store.mails(mailboxOwner(request, body));
    // With an empty mailbox the language is never looked at, so its absence is refused only when
    // there is a mail to translate.
    for (Json& mail : mails) translate(mail, textIn(body, "lang"));
    return ServerReply::success({{"list", mails}, {"total", mails.size()}});
}

ServerReply GameService::readMail(const ServerRequest& request) {
    const Json body = signedBody(request);
    if (!store.markRead(mailboxOwner(request, body), textIn(body, "emailId"))) throw Refusal{"No such mail"};
    return ServerReply::success(Json::object());
}

ServerReply GameService::claimMail(const ServerRequest& request) {
    const Json body = signedBody(request);
    if (!store.claim(mailboxOwner(request, body), textIn(body, "emailId"))) throw Refusal{"No such mail"};
    return ServerReply::success(Json::object());
}

ServerReply GameService::listNotices(const ServerRequest& request) {
    const Json body = signedBody(request);
    // Older clients ask without a language, and read the first one.
    const Json* asked = json::findMember(body, "lang");
    const std::string language = asked && asked->is_string() ? asked->get<std::string>() : defaultLanguage;
    // Translating changes the letters, so it works on a copy and leaves the shared list with all
    // its languages.
    Json list = *notices;
    for (Json& notice : list) translate(notice, language);
    return ServerReply::success({{"list", list}});
}
