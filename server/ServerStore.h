#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/storage/Database.h"

// Accounts, saves and mailboxes. Of tokens and device ids it keeps only hashes. Any thread may use it.
class ServerStore {
public:
    struct SignIn {
        std::string userId;
        std::string token;
        bool isNew;
    };

    explicit ServerStore(const std::filesystem::path& file);

    // Runs the work alone, and stores all of it or, if it throws, none.
    void atomically(const std::function<void()>& work);

    // Gives a new token for the identity's account, which is made on first sight.
    SignIn signIn(const std::string& provider, const std::string& externalToken);
    std::optional<std::string> userOfIdentity(const std::string& provider, const std::string& externalToken);
    // A token is remembered after its account was deleted, and then names a user that does not exist.
    std::optional<std::string> userOfToken(const std::string& token);
    bool exists(const std::string& userId);
    // Oldest first.
    std::vector<std::string> users();
    void deleteUser(const std::string& userId);

    // An object with one member for each module.
    Json save(const std::string& userId);
    // Applies an object whose member names are dotted paths, such as {"User.items.Gems": 60}.
    void change(const std::string& userId, const Json& changes);

    // The mail is the object that the client gets. One with the same "emailId" is replaced.
    void addMail(const std::string& userId, const Json& mail);
    // The unclaimed mails, oldest first.
    std::vector<Json> mails(const std::string& userId);
    // Both are false for a mail that is unknown or claimed.
    bool markRead(const std::string& userId, const std::string& emailId);
    bool claim(const std::string& userId, const std::string& emailId);

private:
    std::vector<Database::Row> run(const char* sql, const Database::Row& parameters = {});
    std::optional<std::string> firstText(const char* sql, const Database::Row& parameters);

    std::recursive_mutex mutex;
    Database database;
    bool inTransaction = false;
};
