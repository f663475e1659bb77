/*
 * Checks the lookups that sit on top of the loaded item, generator and order tables. The item
 * tests share the small world, whose ids and line lengths explain the expected numbers, while the
 * order tests replace their own tables and load them afterwards. Many cases pin down what a lookup
 * does when nothing matches: some return zero, null or a fallback row, and others throw. A few
 * tests also change the save or a table after loading, to show which answers follow the change.
 */
#include "board/generators/BornLists.h"
#include "config/ConfigTest.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/OrderRows.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "orders/CfgOrderUtils.h"

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

constexpr BattleType mainBoard = BattleType::battle;

class ProductQueries : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        loadSmallWorld();
    }

    // The row is built by hand and not taken from the tables, so its level can disagree with its
    // place in the line's list.
    static cfbt_product item(int id, int line, int level) {
        cfbt_product row;
        row.id = id;
        row.productLineID = line;
        row.level = level;
        return row;
    }
};

TEST_F(ProductQueries, TheLevelDecidesWhereALineEnds) {
    EXPECT_THAT(CfgProductUtils::getMergeInfo(item(123, 120, 3)), FieldsAre(124, 0.75f, 1.f, 4));
    EXPECT_THAT(CfgProductUtils::getMergeInfo(item(124, 120, 4)), FieldsAre(0, 1.f, 1.f, 4));
    EXPECT_THAT(CfgProductUtils::getMergeInfo(item(121, 120, 4)), FieldsAre(0, 1.f, 1.f, 4));
    EXPECT_THAT(CfgProductUtils::getMergeInfo(item(161, 160, 5)), FieldsAre(0, 1.f, 1.f, 1));
    EXPECT_THAT(CfgProductUtils::getMergeInfo(item(129, 120, 2)), FieldsAre(0, 0.f, 0.f, 4));
    EXPECT_THAT(CfgProductUtils::getMergeInfo(item(121, 999, 1)), FieldsAre(0, 0.f, 0.f, 1));
    // 124 is the last of its line while its level claims 2, so there is nothing to merge into: the
    // call returns 124 and logs the mismatch once.
    EXPECT_EQ(CfgProductUtils::getMergeId(item(124, 120, 2)), 124);
    EXPECT_EQ(Log::count("cfbt_product id: 124 level error: 2 maxLevel: 4"), 1);

    // Splitting needs both a level above 1 and a predecessor in the list: 123 fails the first at
    // level 1, and 121 the second.
    EXPECT_EQ(CfgProductUtils::getSplitId(item(123, 120, 3)), 122);
    EXPECT_EQ(CfgProductUtils::getSplitId(item(123, 120, 1)), 0);
    EXPECT_EQ(CfgProductUtils::getSplitId(item(121, 120, 2)), 0);
}

TEST_F(ProductQueries, LinesAreFoundByIdThenByScan) {
    for (const auto& [product, line] : {std::pair{7, 7}, {139, 120}, {181, 7}}) {
        EXPECT_EQ(CfgProductUtils::getProductLineCfgByLines(product)->id, line) << product;
    }
    EXPECT_EQ(CfgProductUtils::getProductLineCfgByLines(18), nullptr);
    EXPECT_EQ(CfgProductUtils::getMergeLinesByType(1).front()->id, 140);
}

TEST_F(ProductQueries, ShortEntriesAreCompleted) {
    // A lone id becomes Open with weight 20, and an entry with a state but no weight gets weight
    // 1. The empty entry between the two bars is dropped, so four items remain.
    const auto born = CfgProductUtils::getCreateProductBornDatas2("121|122,2||123,2,10|124,1,11");
    EXPECT_THAT(born.datas,
                ElementsAre(FieldsAre(121, ProductState::Open, false), FieldsAre(122, ProductState::Cobweb, true),
                            FieldsAre(123, ProductState::Cobweb, true), FieldsAre(124, ProductState::Open, false)));
    EXPECT_THAT(born.weights, ElementsAre(20, 1, 10, 11));

    // Here an entry without a weight is replaced whole by id 11 with weight 50, so 122 does not
    // appear.
    EXPECT_THAT(CfgProductUtils::getCreateProductIds("121,30|122"),
                FieldsAre(ElementsAre(121, 11), ElementsAre(30, 50)));
}

TEST_F(ProductQueries, TheGeneratorFilterKeepsOwnedLinesUnlessNothingIsLeft) {
    const auto filtered = [](std::string_view list, std::vector<int> owned) {
        const auto born = CfgProductUtils::getCreateProductBornDatas2(list, owned);
        return std::pair(born.weights, born.isCreateCreator);
    };
    EXPECT_THAT(filtered("101,1,1|121,1,2|5555,1,3", {100}), FieldsAre(ElementsAre(1, 2), true));
    EXPECT_THAT(filtered("101,1,1|121,1,2", {}), FieldsAre(ElementsAre(2), false));
    EXPECT_THAT(filtered("101,1,1|102,1,2", {}), FieldsAre(ElementsAre(1, 2), false));
}

TEST_F(ProductQueries, AGoldBlackChestHoldsOnlyWhatTheBoardCanMake) {
    TestTables::replace("cfbt_productGoldBlack", R"({"901": {"whriteLine": 120}, "902": {"whriteLine": 140}})");
    DB::Products().getCreateLines(BattleType::battleCopy21) = {120};
    const std::string list = "901,1,1|902,1,2|121,1,3|141,1,4|5555,1,5";

    EXPECT_THAT(BornLists::getCreateProductBornDatas(true, BattleType::battleCopy21, list).weights,
                ElementsAre(1, 3, 5));
    EXPECT_EQ(BornLists::getCreateProductBornDatas(false, BattleType::battleCopy21, list).datas.size(), 5u);
}

TEST_F(ProductQueries, AGeneratorOpensItsOrderableLinesEveryTimeItIsAsked) {
    EXPECT_THAT(CfgProductUtils::getCreateLines(102), ElementsAre(120));
    EXPECT_THAT(CfgProductUtils::getCreateLines(102), ElementsAre(120));
    EXPECT_THAT(CfgProductUtils::getCreateLines(161), IsEmpty());
    EXPECT_THAT(CfgProductUtils::getCreateLines(121), IsEmpty());
}

TEST_F(ProductQueries, AnItemsGeneratorIsReadAtEachCall) {
    const cfbt_product& chest = *DataCfg::GetProduct(161);
    EXPECT_TRUE(chest.isNeedUnlockBox());
    EXPECT_EQ(chest.getCreatorType(), ProductCreatorType::Box);

    // Only the generator table changes; the chest reference is kept, so the new answers show that
    // the item row holds no copy of its generator's data.
    TestTables::patch("cfbt_productCreator", R"({"161": {"type": 2, "unlockCD": 0}})");
    EXPECT_FALSE(chest.isNeedUnlockBox());
    EXPECT_EQ(chest.getCreatorType(), ProductCreatorType::Auto);
    EXPECT_EQ(DataCfg::GetProduct(121)->getCreatorType(), ProductCreatorType::INVALID);
}

TEST_F(ProductQueries, ItemsBelongToABoardOrAKindOfBoard) {
    using enum BattlePropertyType;
    // Each case gives the row's scope, the kind asked for, then the results of isBelong on side
    // board 1 and of energyBoxIsBelong. A scope of -3 fits Level, fails Time, and splits the two
    // methods on Any. energyBoxIsBelong takes no board, so scope 0 passes there but fails for side
    // board 1.
    const std::tuple<int, BattlePropertyType, bool, bool> cases[] = {
        {1, Level, true, true},  {0, Any, false, true},       {-1, Tower, true, true},
        {-3, Level, true, true}, {-3, Time, false, false},    {-3, Any, true, false},
        {-2, Time, true, true},  {-4, GoldBlack, true, true}, {-9, Level, false, true}};
    for (const auto& [scope, kind, belongs, energyBoxBelongs] : cases) {
        cfbt_product row;
        row.battleType = BattleType{scope};
        EXPECT_EQ(row.isBelong(BattleType::battleCopy1, kind), belongs) << scope << enumName(kind);
        EXPECT_EQ(row.energyBoxIsBelong(kind), energyBoxBelongs) << scope << enumName(kind);
    }
    for (const int id : {12, 181, 101, 102}) EXPECT_FALSE(DataCfg::GetProduct(id)->canIsOrderProduct()) << id;
    EXPECT_FALSE(item(14002, 120, 1).canIsOrderProduct());
}

using OrderQueries = ConfigTest;

TEST_F(OrderQueries, DaysAreClampedAndAGapThrows) {
    TestTables::replace("cfbt_orderDays",
                        R"([{"id": 4, "roleCount": 9}, {"id": 1, "roleCount": 3}, {"id": 2, "roleCount": 5}])");
    loadTables();

    // Day 0 is raised to 1 and day 45 lowered to 4, the highest id, which stands first in the
    // file. Day 3 lies within the bounds but has no row, so it throws.
    for (const auto& [day, orders] : {std::pair{0, 3}, {2, 5}, {45, 9}}) {
        EXPECT_EQ(CfgOrderUtils::getOrderDay(mainBoard, day).roleCount, orders) << day;
    }
    EXPECT_ANY_THROW(CfgOrderUtils::getOrderDay(mainBoard, 3));
    EXPECT_ANY_THROW(CfgOrderUtils::getOrderDay(BattleType::battleCopy1, 1));
}

TEST_F(OrderQueries, QualitiesAreSearchedInFileOrderAndCustomersByLevel) {
    TestTables::replace("cfbt_orderQuality", R"([{"id": 1, "quality": 2, "levelLimit": 10},
        {"id": 2, "quality": 2, "levelLimit": 30}, {"id": 3, "quality": 2, "levelLimit": 20}, {"id": 4, "quality": 1}])");
    TestTables::replace("cfbt_orderRolesProducts", R"([{"id": 3}, {"id": 7, "levelLimit": 30},
        {"id": 7, "levelLimit": 10}, {"id": 7, "levelLimit": 20}])");
    TestTables::replace("cfbt_orderQualityCreator", R"([{"id": 8, "battleType": 1}])");
    loadTables();

    // At level 12 the quality search stops at the first row whose limit suffices, limit 30, while
    // the customer search picks the tightest band, 20. At level 40 no limit suffices: quality
    // takes its last row in the file and the customer the highest band.
    for (const auto& [level, qualityRow, band] : {std::tuple{10, 1, 10}, {12, 2, 20}, {40, 3, 30}}) {
        DB::User().Level = level;
        EXPECT_EQ(CfgOrderUtils::getOrderQuality(mainBoard, 2).id, qualityRow) << level;
        EXPECT_EQ(CfgOrderUtils::getOrderRoleProduct(mainBoard, 7)->levelLimit, band) << level;
    }
    // An unknown quality falls back to the last row, an unknown customer to the first.
    EXPECT_EQ(CfgOrderUtils::getOrderQuality(mainBoard, 9).id, 4);
    EXPECT_EQ(CfgOrderUtils::getOrderRoleProduct(mainBoard, 99)->id, 3);
    // The table's single row belongs to side board 1 and is still returned for the main board.
    EXPECT_EQ(CfgOrderUtils::getOrderQualityCreator(mainBoard, 100, 1).id, 8);
    EXPECT_ANY_THROW(CfgOrderUtils::getOrderQuality(BattleType::battleCopy1, 1));
    EXPECT_ANY_THROW(CfgOrderUtils::getOrderRoleProduct(BattleType::battleCopy1, 7));
}

TEST_F(OrderQueries, AnOrderWhoseSpecialCustomerIsGoneIsRepairedAndSaved) {
    TestTables::replace("cfbt_orderSpecial", R"([{"id": 8}, {"id": 2}])");
    loadTables();
    const auto order = DB::Order().getOrdersAll(mainBoard).emplace_back(std::make_shared<OrderData>());
    order->roleId = 99;

    // Customer 99 has no row, so the first row in the file, 8, is used and written into the order.
    // The test saves nothing itself, so finding 8 after the restart shows that the repair reached
    // the save.
    EXPECT_EQ(CfgOrderUtils::getOrderSpecialByData(mainBoard, *order)->id, 8);
    game.restart();
    buildEmptyScene();
    EXPECT_EQ(DB::Order().getOrdersAll(mainBoard).at(0)->roleId, 8);
}

}  // namespace
