/*
 * Keeps accounts, tokens, save modules and mails in four database tables. Statements go through
 * run, which holds the mutex. Steps that belong together go through atomically, which the same
 * thread may enter again: inner calls join the outermost transaction. A save is one JSON document
 * for each module, which change loads, edits along dotted paths and writes back.
 */
#include "server/ServerStore.h"

#include <nlohmann/json.hpp>

#include "platform/core/Strings.h"
#include "platform/storage/Digest.h"
#include "platform/storage/Secret.h"
#include "server/Exchange.h"

namespace {

constexpr const char* tables[] = {
    "CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, identity TEXT UNIQUE)",
    "CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, user TEXT)",
    "CREATE TABLE IF NOT EXISTS modules (user TEXT, name TEXT, document TEXT, PRIMARY KEY (user, name))",
    "CREATE TABLE IF NOT EXISTS mails (user TEXT, id TEXT, document TEXT, claimed INTEGER, PRIMARY KEY (user, id))",
};

constexpr size_t userIdDigits = 16;
constexpr size_t maxDepth = 32;
// This is 8,388,608 bytes, counted for the text of each module and not for the save as a whole.
constexpr size_t maxModuleBytes = 8 << 20;

const std::string& text(const Database::Value& value) {
    return std::get<std::string>(value);
}

// Signing in and looking up must both use this form, or a known identity would get a second
// account.
std::string identityOf(const std::string& provider, const std::string& externalToken) {
    return provider + ":" + Digest::sha256(externalToken);
}

// A plain value has depth 0, {} has 1 and {"a": [1]} has 2.
size_t depthOf(const Json& value) {
    if (!value.is_structured()) return 0;
    size_t deepest = 0;
    for (const Json& child : value) deepest = std::max(deepest, depthOf(child));
    return deepest + 1;
}

void assign(Json& root, const std::vector<std::string>& path, const Json& value) {
    // The path counts too: "User.items.Gems" with the value 60 makes 3 + 0 levels. The check comes
    // before anything in the root is changed.
    if (path.size() + depthOf(value) > maxDepth) throw Refusal{"The change is nested too deeply"};
    Json* place = &root;
    for (const std::string& name : path) {
        // Anything on the way that is not an object is replaced: with items stored as 5,
        // "User.items.Gems": 60 turns it into {"Gems": 60}.
        if (!place->is_object()) *place = Json::object();
        place = &(*place)[name];
    }
    *place = value;
}

}  // namespace

ServerStore::ServerStore(const std::filesystem::path& file) : database(file) {
    atomically([this] {
        for (const char* table : tables) run(table);
    });
}

void ServerStore::atomically(const std::function<void()>& work) {
    const std::lock_guard lock(mutex);
    if (inTransaction) return work();
    inTransaction = true;
    try {
        database.transaction(work);
    } catch (...) {
        // Without this reset, later calls would take themselves for nested ones and run outside a
        // transaction.
        inTransaction = false;
        throw;
    }
    inTransaction = false;
}

std::vector<Database::Row> ServerStore::run(const char* sql, const Database::Row& parameters) {
    // The lock also makes a statement outside atomically wait until another thread's transaction
    // is over.
    const std::lock_guard lock(mutex);
    return database.run(sql, parameters);
}

std::optional<std::string> ServerStore::firstText(const char* sql, const Database::Row& parameters) {
    const auto rows = run(sql, parameters);
    if (rows.empty()) return std::nullopt;
    return text(rows[0][0]);
}

ServerStore::SignIn ServerStore::signIn(const std::string& provider, const std::string& externalToken) {
    SignIn result{.token = Secret::generate()};
    atomically([&] {
        // The search and the insert share a transaction, so two first sign-ins at once cannot make
        // two accounts.
        const auto known = userOfIdentity(provider, externalToken);
        result.isNew = !known;
        result.userId = known ? *known : Secret::generate().substr(0, userIdDigits);
        if (!known) run("INSERT INTO users VALUES (?, ?)", {result.userId, identityOf(provider, externalToken)});
        run("INSERT INTO tokens VALUES (?, ?)", {Digest::sha256(result.token), result.userId});
    });
    return result;
}

std::optional<std::string> ServerStore::userOfIdentity(const std::string& provider, const std::string& externalToken) {
    return firstText("SELECT id FROM users WHERE identity = ?", {identityOf(provider, externalToken)});
}

std::optional<std::string> ServerStore::userOfToken(const std::string& token) {
    return firstText("SELECT user FROM tokens WHERE hash = ?", {Digest::sha256(token)});
}

bool ServerStore::exists(const std::string& userId) {
    return firstText("SELECT id FROM users WHERE id = ?", {userId}).has_value();
}

std::vector<std::string> ServerStore::users() {
    std::vector<std::string> ids;
    for (const auto& row : run("SELECT id FROM users ORDER BY rowid")) ids.push_back(text(row[0]));
    return ids;
}

void ServerStore::deleteUser(const std::string& userId) {
    atomically([&] {
        // The token rows stay, which lets deleteAccount tell a repeat from an unknown token.
        run("DELETE FROM users WHERE id = ?", {userId});
        run("DELETE FROM modules WHERE user = ?", {userId});
        run("DELETE FROM mails WHERE user = ?", {userId});
    });
}

Json ServerStore::save(const std::string& userId) {
    Json modules = Json::object();
    for (const auto& row : run("SELECT name, document FROM modules WHERE user = ? ORDER BY rowid", {userId})) {
        modules[text(row[0])] = Json::parse(text(row[1]));
    }
    return modules;
}

void ServerStore::change(const std::string& userId, const Json& changes) {
    atomically([&] {
        // Each module is loaded once, so that several paths build on each other:
        // {"User.items.Gems": 60, "User.level": 3} reads User once and writes it once with both
        // changes.
        Json touched = Json::object();
        for (const auto& [dotted, value] : changes.items()) {
            const auto path = strings::split(dotted, '.');
            const std::string& name = path.front();
            if (std::count(path.begin(), path.end(), "") > 0) throw Refusal{"A path has an empty part"};
            // A path of one part replaces the whole module, so here the value itself has to be an
            // object.
            if (path.size() == 1 && !value.is_object()) throw Refusal{"A module must be an object"};
            if (!touched.contains(name)) {
                const auto stored =
                    firstText("SELECT document FROM modules WHERE user = ? AND name = ?", {userId, name});
                touched[name] = Json::parse(stored.value_or("{}"));
            }
            assign(touched, path, value);
        }
        for (const auto& [name, module] : touched.items()) {
            const std::string document = json::dump(module);
            if (document.size() > maxModuleBytes) throw Refusal{"The save is too large"};
            run("INSERT INTO modules VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET document = excluded.document",
                {userId, name, document});
        }
    });
}

void ServerStore::addMail(const std::string& userId, const Json& mail) {
    // Replacing deletes the old row and inserts a new one, so the mail moves to the end of the
    // list and can be claimed again. A user's mails without an "emailId" share the empty id and
    // replace each other.
    run("INSERT OR REPLACE INTO mails VALUES (?, ?, ?, 0)", {userId, mail.value("emailId", ""), json::dump(mail)});
}

std::vector<Json> ServerStore::mails(const std::string& userId) {
    std::vector<Json> list;
    for (const auto& row : run("SELECT document FROM mails WHERE user = ? AND NOT claimed ORDER BY rowid", {userId})) {
        list.push_back(Json::parse(text(row[0])));
    }
    return list;
}

bool ServerStore::markRead(const std::string& userId, const std::string& emailId) {
    // RETURNING gives a row for each changed mail, so an empty result means that none matched.
    // Marking a read mail again still succeeds.
    return !run("UPDATE mails SET document = json_set(document, '$.status', 1) "
                "WHERE user = ? AND id = ? AND NOT claimed RETURNING id",
                {userId, emailId})
                .empty();
}

bool ServerStore::claim(const std::string& userId, const std::string& emailId) {
    // The test and the change are one statement, so of two claims for the same stored mail only
    // the first succeeds.
    return !run("UPDATE mails SET claimed = 1 WHERE user = ? AND id = ? AND NOT claimed RETURNING id",
                {userId, emailId})
                .empty();
}
