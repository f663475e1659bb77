#pragma once

#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "offers/gifts/screens/GiftPopBase.h"
#include "platform/core/DateTime.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

// The shipped game on a Saturday on which every kind of side board is running.
class ScreensFixture : public PlayTest {
protected:
    static constexpr double day = 86'400;
    static constexpr int doorId = 900004;
    static constexpr BattleType market = BattleType::battleCopy1;
    static constexpr BattleType beach = BattleType::battleCopy11;
    static constexpr BattleType forest = BattleType::battleCopy12;
    static constexpr BattleType gala = BattleType::battleCopy21;

    ScreensFixture() {
        game.clock.setUtcSeconds(DateTime(2026, 3, 7, 12, 0, 0).stamp());
        TestTables::setConstants(R"({"firstRateOpenLevel": 99, "passOpenLevel": 99})");
    }

    void start(int level) {
        player.startSeasoned(level);
        dismissPops();
        // The side boards are listed only after the main board has started, and so looked whether it needs a door.
        board().productManager()->tryUnlockLvProduct();
        game.wait(0.6);
    }

    // The gift offered when the gems ran short.
    void closeOffers() {
        game.frames(2);
        for (const auto& pop : GUIManager::popLayers()) {
            if (pop.as<GiftPopBase>()) pop->ForceClose();
        }
        game.frames(2);
    }

    static int count(int id, ProductPutState place) {
        const auto matches = [&](const Product& item) {
            return item.id() == id && item.place() == place && item.state() == ProductState::Open;
        };
        return static_cast<int>(board().productManager()->productsWhere(matches).size());
    }

    static void stow(int id, int number, ProductPutState place = ProductPutState::Bag) {
        while (number-- > 0) board().productManager()->createOriginalRecover(id, nullptr, ProductState::Open, place);
    }

    // The first tap on an item only selects it.
    void useDoor() {
        const Ref<Product> door = board().productManager()->GetProduct(doorId);
        if (!door) throw std::runtime_error("the board has no door");
        for (int taps = 0; taps < 2 && !player.sees("BattleAreaChoose"); ++taps)
            player.tap(door->node()->canvasPosition());
        game.wait(0.5);
    }

    // By the board's place on its tab of the chooser.
    void enterThroughDoor(const std::string& tab, int place) {
        useDoor();
        player.tap(tab);
        game.wait(2);
        player.tap(player.findAll("BattleAreaChoose/board").at(place)->findBelow("startBtn"));
        dismissPops();
    }
};
