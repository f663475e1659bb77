#pragma once

#include <nlohmann/json.hpp>

#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "server/LocalServer.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

// The whole game, for a player who has reached the store and whose ads are watched to the end at once.
class EconomyTest : public PlayTest {
protected:
    static constexpr int wheat = 1001;

    void start(int level = 3) {
        game.vendors.ads.script = LocalAds::Script::Watch;
        player.startSeasoned(level);
        awaitLogin();
    }

    void restart(double secondsAway = 0) {
        game.restart(secondsAway);
        awaitLogin();
    }

    static int onDesk(int productId) {
        const auto& waiting = GBattle::ActiveBattle()->desk().products();
        return static_cast<int>(
            std::ranges::count_if(waiting, [=](const auto& item) { return item->cfg()->id == productId; }));
    }

    int gemsOnServer() { return game.server().store.save(DB::Account().Userid)["User"]["items"].value("Gems", -1); }
    void refuseSaves() { game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}}); }
};
