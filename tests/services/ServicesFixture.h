#pragma once

#include "data/DB.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "server/LocalServer.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

// A game whose player is logged in as a guest, and reaches the services from the home screen.
class ServicesTest : public PlayTest {
protected:
    void startAsGuest(int level = 1) {
        player.startSeasoned(level);
        ASSERT_TRUE(awaitLogin());
    }

    // By way of the board.
    void comeHomeAgain() {
        player.tap("playBtn");
        game.wait(1);
        goHome();
    }

    bool isGone(std::string_view path) {
        return game.waitUntil([&] { return !player.sees(path); }, 3);
    }

    std::vector<ServerRequest> requests(const std::string& path, const std::string& method = "") {
        return game.server().traffic.requests(path, method);
    }
};
