/*
 * Replaces config tables, starts the game and checks what then reaches the screen: orders on show,
 * gift ids, reward cells and the line a basket makes. Each test sets its tables before start(),
 * and the expected numbers differ from table to table, so that a result shows which table was
 * used. Group tables follow the player's labels, and a change of group takes effect in two stages,
 * the constants on the way home and the other tables at the next start.
 */
#include <nlohmann/json.hpp>

#include "board/screens/ScreensFixture.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/labels/UserLabelManager.h"
#include "config/rows/OfferRows.h"

#include "data/records/OrderData.h"
#include "economy/rewards/screens/RewardPop.h"
#include "orders/OrderManager.h"
#include "orders/cards/OrderBase.h"
#include "platform/core/Log.h"
#include "shell/ui/BaseScene.h"

using Velmo::UserLabel::UserLabelManager;

namespace {

class TablesInPlay : public ScreensFixture {
protected:
    // The main row of cfbt_orderDays allows 9 roles, more than any orderMaxCount in addGroups(),
    // so the number of orders on show is set by that constant and not by this table.
    TablesInPlay() {
        for (const char* table : {"cfbt_order", "cf_storyChapter", "cf_storyRandomDialog"})
            TestTables::replace(table, "[]");
        TestTables::replace("cfbt_orderDays", R"([{"id": 1, "roleCount": 9}, {"id": 1, "battleType": 1, "roleCount": 1},
            {"id": 1, "battleType": 21, "roleCount": 1}, {"id": 1, "battleType": 201, "roleCount": 1}])");
    }

    // Each of the two groups has a number of orders on show and a gift of its own.
    static void addGroups() {
        // "day1" has to equal a whole label, while "spring" may be a part of the campaign and in
        // another case: the later "Spring_Promo" fits it.
        TestTables::replace("UserGroupConfig", R"({
            "Filters": [{"Name": "day1", "Full": true, "Values": ["playday_1"]},
                        {"Name": "spring", "Field": "campaign", "Values": ["spring"]}],
            "Rules": [{"Name": "Fresh"}, {"Name": "Spring"}],
            "Groups": [{"Rule": "Fresh", "FiltersRequired": ["day1"]}, {"Rule": "Spring", "FiltersRequired": ["spring"]}]})");
        // The limits 4, 2 and 3 differ, so a count of orders tells the base table from Fresh and
        // from Spring. The base cf_const stays in force for keys that a group leaves out.
        TestTables::setConstants(R"({"orderMaxCount": 4})");
        TestTables::replace("Fresh/cf_const", R"({"orderMaxCount": 2})");
        TestTables::replace("Spring/cf_const", R"({"orderMaxCount": 3})");
        TestTables::replace("Fresh/cf_gift", R"({"1": {}})");
        TestTables::replace("Spring/cf_gift", R"({"2": {}})");
    }

    static int plainOrders() {
        const auto isPlain = [](const auto& card) { return card->data->type == OrderType::Order; };
        return static_cast<int>(std::ranges::count_if(board().orderManager()->orders.values(), isPlain));
    }

    // A batch without "Group" keeps the value found so far, so the result is the last group sent,
    // or an empty string if there was none.
    std::string reportedGroup() const {
        std::string group;
        for (const auto& batch : game.vendors.analytics.journal.values("userSet")) group = batch.value("Group", group);
        return group;
    }

    // Which line a basket makes on the active board.
    int lineMadeByBasket() {
        // The board is emptied first, so the last product is what the basket made. If it made
        // nothing, the last one is the basket itself, and 103 would give 100, which no test
        // expects.
        for (const auto& item : board().productManager()->products()) item->destroy();
        player.placeProduct(103, 3, 3);
        for (int taps = 0; taps < 2; ++taps) player.tap(player.tile(3, 3));
        game.wait(1);
        // Integer division drops the place within a line of 20: 1041 / 20 is 52, and 52 * 20 is
        // 1040.
        return checked::last(board().productManager()->products())->id() / 20 * 20;
    }
};

TEST_F(TablesInPlay, AGroupForTheFirstDayEndsWithItThoughTheCampaignArrivesDuringEveryLoading) {
    addGroups();
    // "autumn" fits no filter, so it can neither move the player to Spring nor ask for a refresh.
    game.vendors.attribution.conversionData = R"({"campaign": "autumn"})";
    start(1);
    EXPECT_EQ(plainOrders(), 2);
    EXPECT_EQ(reportedGroup(), "Fresh");
    EXPECT_FALSE(UserLabelManager::Instance().isNeedRefreshConfig);

    // On the next day playday_1 no longer holds, no group matches and the base limit of 4 applies.
    game.restart(day);
    dismissPops();
    EXPECT_EQ(plainOrders(), 4);
    EXPECT_EQ(reportedGroup(), "default");
}

TEST_F(TablesInPlay, ALateCampaignChangesTheConstantsAtHomeAndTheOtherTablesAtTheNextStart) {
    addGroups();
    start(1);
    game.vendors.attribution.listener.onConversionDataSuccess(R"({"campaign": "Spring_Promo"})");
    game.wait(1);
    // The campaign has arrived, but the constants must not change while a board is open; they
    // change on the return home.
    EXPECT_EQ(cf_const::values().orderMaxCount, 2);
    EXPECT_EQ(plainOrders(), 2);

    // The first return shows the reset layer and the second does not, as the request for a refresh
    // is used up. The limit of 3 has to hold after both.
    for (const bool isFirstReturn : {true, false}) {
        player.back();
        game.wait(0.6);
        EXPECT_EQ(player.sees("ResetConfigLayer"), isFirstReturn);
        player.waitFor("LayerHome");
        dismissPops();
        player.tap("playBtn");
        dismissPops();
        EXPECT_EQ(plainOrders(), 3);
    }
    // Still Fresh's gift: the refresh at home reloads the constants only, and Spring's gift comes
    // with the restart.
    EXPECT_EQ(DataCfg::cf_gifts().keys(), std::vector{1});

    game.restart();
    EXPECT_EQ(DataCfg::cf_gifts().keys(), std::vector{2});
}

TEST_F(TablesInPlay, ARewardForASideBoardWaitsOnItsDeskOnlyIfThePlayerHasThatBoard) {
    constexpr int reward = 990001, marketItem = 2023;
    TestTables::patch("cfbt_reward", R"({"990001": {"id": 990001, "items": "1,5", "products": "2023"}})");
    // The condition "1,8" opens the side board at level 8, so a start at 7 leaves it one level
    // away.
    TestTables::patch("cfbt_battleArea", R"({"1": {"unlockCondition": "1,8"}, "11": null, "12": null, "21": null})");
    const auto claim = [this] {
        RewardPop::tryShow(reward, "Test");
        game.wait(1.5);
        const size_t shown = player.findAll("RewardPop/productCell").size();
        player.tap("RewardPop/okBtn");
        game.wait(2);
        return shown;
    };
    start(7);
    // The reward has an item and a product, but only the item gets a cell while the side board is
    // locked. At level 8 the same claim shows 2.
    EXPECT_EQ(claim(), 1u);

    player.setLevel(8);
    dismissPops();
    EXPECT_EQ(claim(), 2u);
    // One log line after two claims: the product of the first claim was not stored for later.
    EXPECT_EQ(Log::count("addBattleProductsData: battleCopy1"), 1);
    EXPECT_EQ(count(marketItem, ProductPutState::Desk), 0);

    board().productManager()->tryUnlockLvProduct();
    dismissPops();
    enterThroughDoor("branchSceneToggle", 0);
    ASSERT_EQ(board().battleType(), market);
    EXPECT_EQ(count(marketItem, ProductPutState::Desk), 1);
}

TEST_F(TablesInPlay, AGeneratorMakesTheListOfTheKindOfBoardThatItIsOn) {
    const auto makes = [](int item) {
        // In an fmt format doubled braces stand for single ones, so only the {} in "products" is
        // filled: makes(1041) gives "1041,1,100".
        return fmt::format(R"({{"103": {{"id": 103, "type": 1, "storageCount": 9, "clickPopCount": 1, "createCD": 60,
                                         "createCount": 1, "speedupCost": 1, "products": "{},1,100"}}}})",
                           item);
    };
    TestTables::replace("cfbt_productCreator", makes(1001));
    TestTables::replace("cfbt_productCreatorOverride_goldBlack", makes(1041));
    TestTables::replace("cfbt_productCreatorOverride_tower", makes(1061));
    TestTables::replace("cfbt_map",
                        R"([{"map": 0, "row": 6, "col0": "103,1"}, {"map": 201, "row": 6, "col0": "103,1"}])");
    TestTables::patch("cfbt_battleArea", R"({"11": null, "12": null,
        "201": {"id": 201, "battleType": 201, "battlePropertyType": 3, "useMainEnergy": 1}})");
    start(12);
    // The main board is tried again after each side board, so an override that outlived its board
    // would show as 1060 or 1040 where 1000 is due.
    for (const auto& [type, line] : {std::pair(BattleType::tower201, 1060), std::pair(gala, 1040)}) {
        GBattle::init(type, BaseScene::canvasTrans());
        dismissPops();
        EXPECT_EQ(lineMadeByBasket(), line);
        board().exit(false);
        dismissPops();
        ASSERT_TRUE(board().isMain());
        EXPECT_EQ(lineMadeByBasket(), 1000);
    }
}

}  // namespace
