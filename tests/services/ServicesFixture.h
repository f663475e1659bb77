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
        ASSERT_TRUE(game.waitUntil([] { return DB::Account().IsLogin(); }));
        game.wait(0.5);
    }

    void goHome() {
        player.back();
        player.waitFor("LayerHome");
        game.wait(0.5);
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

    static int owned(MyItemType kind) { return DB::User().getItem(kind); }
};
