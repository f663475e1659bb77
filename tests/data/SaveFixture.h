#pragma once

#include <nlohmann/json.hpp>

#include "data/DB.h"
#include "platform/storage/Preferences.h"
#include "server/LocalServer.h"
#include "support/BareTest.h"

enum class EEventName : int;

// The save and its server, without a board.
class SaveTest : public BareTest {
protected:
    void SetUp() override { open(); }

    // Does what start-up does for the save.
    void open();
    void restart();
    // Quits, and starts on another phone with the same server.
    void switchDevice(const std::string& name);

    // Both run until the login has gone as far as it can by itself.
    void loginAsGuest();
    void loginWithGoogle();
    // Lets every batch be posted and answered.
    void settle() { game.wait(0.5); }

    static Preferences& device();
    TrafficControl& traffic() { return game.server().traffic; }
    Json serverSave();
    void changeServerSave(const Json& changes);
    // The bodies posted since the traffic was last forgotten, oldest first.
    std::vector<std::string> posts();
    static std::string storedQueue(const std::string& userId, const std::string& module);
    // Counts an event without arguments from now on.
    static std::shared_ptr<int> countEvents(EEventName name);
};
