/*
 * Walks through the shipped tables without playing and looks for places where a player could get
 * stuck: a customer whom the board cannot serve, a scripted order for a dish not yet available, or
 * a top level out of reach. The set openLines holds the product lines that can be made so far;
 * startOn() resets it to a board's opening layout and own() adds to it.
 */
#include <set>

#include "assets/bundles/AssetBundleManager.h"
#include "config/DataCfg.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/AllRows.h"
#include "support/BareTest.h"

namespace {

constexpr BattleType MainBoard{0};

// The leading number of every "|" entry.
std::vector<int> idsIn(const std::string& cell) {
    std::vector<int> ids;
    // "12,3|45" gives 12 and 45, as stoi stops at the comma. After the last entry find() returns
    // npos, and adding 1 to that would wrap to 0 and begin again; min() holds it at the size, so
    // the loop ends. An empty cell gives an empty list.
    for (size_t at = 0; at < cell.size(); at = std::min(cell.find('|', at), cell.size()) + 1) {
        ids.push_back(std::stoi(cell.substr(at)));
    }
    return ids;
}

// The shipped tables must never lead a player into a dead end.
class WorldTest : public BareTest {
protected:
    void SetUp() override {
        BareTest::SetUp();
        Velmo::AssetBundles::AssetBundleManager::Instance().Init("publish/vc", game.settings.bundleKey);
        DataCfg::Init();
        // The tests loop over these tables, and a loop over an empty one would pass without
        // checking anything.
        ASSERT_FALSE(DataCfg::cfbt_orderRolesProductss().empty() || DataCfg::cf_ancient_steps().empty());
    }

    void own(int productId) {
        // What counts is what a product can create, so a product that creates nothing opens no
        // line.
        for (const int line : CfgProductUtils::getCreateLines(productId)) openLines.insert(line);
    }

    void startOn(BattleType board) {
        openLines.clear();
        for (const cfbt_map& row : DataCfg::cfbt_maps()) {
            for (int column = 0; row.map == board && column < 7; ++column) {
                const std::string cell(row.cell(column));
                // Only cells that end in exactly ",1" count as usable from the start: "103,1"
                // opens the lines of 103, while "103,2" is passed over. A filled cell needs a
                // comma, since substr() throws without one.
                if (!cell.empty() && cell.substr(cell.find(',')) == ",1") own(std::stoi(cell));
            }
        }
    }

    std::set<int> openLines;
};

TEST_F(WorldTest, EveryCustomerLikesSomethingThatTheBoardMakesFromTheStart) {
    for (const cfbt_orderRolesProducts& customer : DataCfg::cfbt_orderRolesProductss()) {
        // A customer tied to an event is judged by the main board's lines, whatever board its row
        // names.
        const BattleType board = customer.eventId ? MainBoard : customer.battleType;
        const auto likesAnOpenLine = [&] {
            return std::ranges::any_of(idsIn(customer.lines), [&](int line) { return openLines.contains(line); });
        };
        const auto* gala = DataCfg::cfbt_battleAreaGoldBlacks().find(board);
        if (!gala) {
            startOn(board);
            EXPECT_TRUE(likesAnOpenLine()) << "customer " << customer.id << " of board " << static_cast<int>(board);
            continue;
        }
        // Any of these may be among the week's generators.
        for (const int generator : idsIn(gala->creatorIds)) {
            // The set is emptied for each generator, because each one alone has to satisfy the
            // customer.
            openLines.clear();
            own(generator);
            EXPECT_TRUE(likesAnOpenLine()) << "customer " << customer.id << " with generator " << generator;
        }
    }
}

TEST_F(WorldTest, EveryScriptedDayPaysForTheGeneratorsThatTheNextOneNeeds) {
    constexpr int StartingGold = 300;
    int gold = StartingGold, stars = 0, level = 1, day = 1;
    auto step = DataCfg::cf_ancient_steps().begin();
    const auto buildAndLevelUp = [&] {
        // Steps are bought in table order while the gold lasts. What is left over carries on to
        // the next day.
        for (; gold >= step->costGold; ++step) {
            gold -= step->costGold;
            stars += step->exp;
        }
        // Stars beyond a level's cost count towards the next one, so one day can bring several
        // levels. Generators among a level's presents open lines for the orders that follow.
        for (; stars >= DataCfg::cfbt_levelExps().at(level).exp; ++level) {
            const cfbt_levelExp& row = DataCfg::cfbt_levelExps().at(level);
            stars -= row.exp;
            for (const int present : idsIn(DataCfg::cfbt_rewards().at(row.rewardID).products)) own(present);
        }
    };
    startOn(MainBoard);
    EXPECT_GT(step->costGold, StartingGold) << "the build guides would come before the first merge";

    for (const cfbt_order& order : DataCfg::cfbt_orders()) {
        // exchange() returns the old day and stores the new one, so the spending happens once,
        // before the first order of a new day, with the gold of the days before. This relies on
        // the orders being sorted by day.
        if (std::exchange(day, order.day) != order.day) buildAndLevelUp();
        for (const int dish : idsIn(order.products)) {
            EXPECT_TRUE(openLines.contains(DataCfg::GetProduct(dish)->productLineID)) << dish << " on day " << day;
        }
        // The gold is the leading number of the second entry: "1|50" pays 50. It is added after
        // the dishes are checked, so an order cannot pay for its own generators.
        if (!order.rewardItem.empty()) gold += idsIn(order.rewardItem).at(1);
    }
    EXPECT_GE(level, 5);
}

TEST_F(WorldTest, TheMainRoomsAloneReachTheTopLevel) {
    int stars = 0;
    for (const cf_ancient_step& step : DataCfg::cf_ancient_steps()) {
        const cf_ancients& room = *std::ranges::find(DataCfg::cf_ancientss(), step.ancientId, &cf_ancients::id);
        // Steps beyond a room's maxStep cannot be counted on, so their stars are left out.
        if (room.battleType == MainBoard && step.step <= room.maxStep) stars += step.exp;
    }
    // The top level has no next one and its exp is not subtracted: with levels 1 to 3, only the
    // costs of 1 and 2 are.
    for (int level = 1; DataCfg::cfbt_levelExps().find(level + 1); ++level)
        stars -= DataCfg::cfbt_levelExps().at(level).exp;
    EXPECT_GE(stars, 0);
}

}  // namespace
