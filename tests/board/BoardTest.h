#pragma once

#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "platform/Host.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

// Items of the shipped tables. Adding to an id climbs its line.
namespace item {
constexpr int coin = 11, gem = 21, basket = 103, autoMaker = 243, mixer = 261, wheat = 1001, egg = 1021;
constexpr int purse = 10001, timedChest = 10021, knife = 20001, timer = 20021, lollipop = 20041, battery = 20061;
constexpr int bell = 20081, hammer = 20101, block = 20201, broom = 20221, door = 900004, wildcard = 3500001;
}  // namespace item

// A main board that is empty but for a basket and a cobweb in its bottom corners, and a player at level 1 to whom
// the bag and selling are open. Change the tables first, then call `start`.
class BoardTest : public PlayTest {
protected:
    BoardTest() {
        TestTables::replace("cfbt_map", R"([{"map": 0, "row": 8, "col0": "103,1", "col6": "1081,2"},
                                            {"map": 1, "row": 8, "col0": "900004,1", "col6": "2021,2"}])");
        // What the customers say would lie over the top row.
        for (const char* talk : {"cf_storyChapter", "cf_storyRandomDialog"}) TestTables::replace(talk, "[]");
        TestTables::setConstants(R"({"bagOpenLevel": 1, "productCreatorSellUnlockLevel": 1})");
    }
    void start() { player.startSeasoned(); }

    static Ref<MapTile> tile(int row, int col) { return board().mapManager()->getTile(row, col); }
    static Product& at(int row, int col) { return *tile(row, col)->product; }
    // 0 for an empty tile.
    static int idAt(int row, int col) { return tile(row, col)->isEmpty() ? 0 : at(row, col).id(); }
    static ProductCreatorData& charges(int row, int col) { return *at(row, col).data()->pcDatas.at(0); }
    static int count(int id, ProductPutState place = ProductPutState::Map) {
        const auto fits = [=](const Product& product) { return product.id() == id && product.place() == place; };
        return static_cast<int>(board().productManager()->productsWhere(fits).size());
    }

    Ref<Product> put(int id, int row, int col, ProductState state = ProductState::Open) {
        return player.placeProduct(id, row, col, state);
    }
    static void give(int id, ProductPutState place) {
        board().productManager()->createOriginalRecover(id, nullptr, ProductState::Open, place);
    }
    // With items that merge no further.
    static void fillBoard() {
        for (const auto& free : board().mapManager()->tiles()) {
            if (free->isEmpty()) board().productManager()->createOriginalMap(item::wheat + 9, free);
        }
    }

    void tap(int row, int col, int times = 1) {
        for (int i = 0; i < times; ++i) player.tap(player.tile(row, col));
    }
    void drag(int row, int col, int toRow, int toCol) { player.drag(player.tile(row, col), player.tile(toRow, toCol)); }
    // Picks an item up and keeps holding it.
    void lift(int row, int col, Vec2 to, int finger = 0) {
        Input::press(player.tile(row, col), finger);
        game.frames();
        Input::move(to, finger);
        game.frames(2);
    }
    void drop(Vec2 point, int finger = 0) {
        Input::release(point, finger);
        game.wait(0.3);
    }
    // The store as the disk holds it now, journal and all.
    using StoreOnDisk = std::map<std::filesystem::path, std::optional<std::string>>;
    StoreOnDisk storeOnDisk() const {
        Host::preferences().flush();
        StoreOnDisk files;
        for (const char* ending : {"", "-wal", "-shm"}) {
            const auto file = game.dataFolder() / (std::string("preferences.db") + ending);
            files[file] = Files::read(file);
        }
        return files;
    }
    // Ends the game as a crash would, leaving the disk as it was, and starts it again after that time.
    void crashBackTo(const StoreOnDisk& files, double secondsAway) {
        game.quit();
        for (const auto& [file, bytes] : files) {
            std::filesystem::remove(file);
            if (bytes) Files::write(file, *bytes);
        }
        game.moveClock(secondsAway);
        game.start();
    }
    int heard(const std::string& sound) const {
        return static_cast<int>(
            std::ranges::count_if(game.audio.sounds, [&](const auto& name) { return name.ends_with(sound); }));
    }
};
