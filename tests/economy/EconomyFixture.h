#pragma once

#include <functional>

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

    // `pay` pays a win of `won` gems, booked while the server refuses saves, and calls what it is handed while they
    // stay owed: paid first while the server still refuses and again once it answers, the gems come once onto
    // `gemsBefore`, and they stay through a restart.
    void expectOwedGemsPaidOnce(int gemsBefore, int won, const std::function<void(Callback<> owed)>& pay) {
        int owed = 0;
        pay({[&] { ++owed; }});
        game.wait(2);
        EXPECT_EQ(std::pair(gems(), owed), std::pair(gemsBefore, 1));

        game.server().traffic.heal();
        pay({});
        game.wait(12);
        EXPECT_EQ(gems(), gemsBefore + won);
        restart();
        EXPECT_EQ(gems(), gemsBefore + won);
    }
};
