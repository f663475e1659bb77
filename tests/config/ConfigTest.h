/*
 * Starts the game bare on an empty scene and leaves the configuration tables unloaded, so that a
 * test can swap table text first and load afterwards. The loaded rows are reached through the
 * global DataCfg and DB. The small world replaces its own tables and then goes through the common
 * load, so a test that needs further tables in place at load time must replace them before calling
 * either helper.
 */
#pragma once

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "home/startup/LoginScene.h"
#include "platform/core/Log.h"
#include "support/BareTest.h"
#include "support/TestTables.h"

// The bundles and the save with no screens. A test changes the tables that it needs and then loads them.
class ConfigTest : public BareTest {
protected:
    void SetUp() override {
        game.startBare();
        buildEmptyScene();
    }

    static void loadTables() {
        // The constants come first because raiseBagSlotsToStart takes the starting sizes from
        // them.
        cf_const::Init();
        DataCfg::Init();
        DB::Battle().raiseBagSlotsToStart();
        DataCfg::DBLaterInit();
    }

    // A small world: a generator line, two food lines, a chest and a prop, and a line of the side board 1.
    static void loadSmallWorld() {
        TestTables::replace("cfbt_productLine", R"({
            "120": {"id": 120, "products": "121|122|123|124", "type": 1, "sort": 9},
            "100": {"id": 100, "products": "101|102"},
            "140": {"id": 140, "products": "141|142", "type": 1, "sort": 2},
            "160": {"id": 160, "products": "161"},
            "7":   {"id": 7, "products": "12|181"},
            "200": {"id": 200, "products": "201|202", "battleType": 1}})");
        // Item 102 names itself, 161 and the absent 999 among its creators, so loading meets both
        // a self-reference and a dangling id.
        TestTables::replace("cfbt_product_battle", R"({
            "12":  {"id": 12, "productLineID": 7, "level": 1, "itemReward": "1|5", "battleType": -3},
            "181": {"id": 181, "productLineID": 7, "level": 2, "propId": 1},
            "101": {"id": 101, "productLineID": 100, "level": 1, "willCreatorIDs": "102"},
            "102": {"id": 102, "productLineID": 100, "level": 2, "creatorIDs": "102|999|161"},
            "121": {"id": 121, "productLineID": 120, "level": 1}, "122": {"id": 122, "productLineID": 120, "level": 2},
            "123": {"id": 123, "productLineID": 120, "level": 3}, "124": {"id": 124, "productLineID": 120, "level": 4},
            "141": {"id": 141, "productLineID": 140, "level": 1}, "142": {"id": 142, "productLineID": 140, "level": 2},
            "161": {"id": 161, "productLineID": 160, "level": 1, "creatorIDs": "161"}})");
        TestTables::replace("cfbt_product_battleCopy1", R"({
            "121": {"id": 121, "name": "a second 121"},
            "201": {"id": 201, "productLineID": 200, "level": 1, "battleType": 1}})");
        TestTables::replace("cfbt_productCreator", R"({
            "102": {"id": 102, "type": 1, "products": "121,1,80|122,1,20|12,1,5"},
            "161": {"id": 161, "type": 3, "unlockCD": 60, "products": "141,1,50"}})");
        loadTables();
        // Dropping the lines written during loading lets a test count only what its own calls log.
        Log::clear();
    }
};
