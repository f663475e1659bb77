/*
 * Checks how configuration tables get from text into memory, and what stays usable when a table is
 * broken, missing or replaced later. Tests prepare the text, load, and then read through DataCfg,
 * BtConfigManager, cf_const or Lang, often using the log to count reads and errors. Replacing or
 * patching a table after loading takes effect without another load call, and several tests rely on
 * this to check live updates.
 */
#include "config/ConfigTest.h"
#include "config/Lang.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/OfferRows.h"
#include "config/rows/OrderRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"

using testing::ElementsAre;

namespace {

using TableLoading = ConfigTest;

TEST_F(TableLoading, TheShippedTablesLoadWithoutAnError) {
    loadTables();

    // The shipped text is used unchanged here, so a single warning from any table fails the test.
    for (const Log::Line& line : Log::recent()) EXPECT_LT(line.level, Log::Level::Warning) << line.text;
    EXPECT_FALSE(DataCfg::cfbt_rewards().empty());
    EXPECT_NE(DataCfg::GetProduct(12), nullptr);
}

TEST_F(TableLoading, ACorruptOrMissingTableIsEmptyAndTheRestLoad) {
    // One bad id is enough to empty the whole table: the valid row 1 is lost together with row 2.
    TestTables::replace("cf_gift", R"({"1": {"id": 1}, "2": {"id": "two"}})");
    TestTables::replace("cf_const", "{");
    TestTables::remove("cf_myItems");
    expectFailure("cf_gift");
    expectFailure("cf_const");
    loadTables();

    EXPECT_TRUE(DataCfg::cf_gifts().empty());
    EXPECT_TRUE(DataCfg::cf_myItemss().empty());
    EXPECT_EQ(Log::count("Load text json failed, bundle: 'Json/cf_myItems' asset: 'cf_myItems'"), 1);
    EXPECT_FALSE(DataCfg::cfbt_rewards().empty());
    EXPECT_TRUE(DataCfg::cfbt_products().contains(12));
}

TEST_F(TableLoading, BagsAreRaisedToTheirStartingSizeButNeverShrunk) {
    TestTables::setConstants(R"({"bagSlotStart": 6, "bagCreatorSlotStart": 2})");
    // The saved sizes must be set before loading, because that is when they are raised: 3 becomes
    // 6, while 5 already exceeds its start of 2.
    DB::Battle().BagSlot = 3;
    DB::Battle().BagCreatorSlot = 5;
    loadTables();

    EXPECT_EQ(DB::Battle().BagSlot, 6);
    EXPECT_EQ(DB::Battle().BagCreatorSlot, 5);
}

TEST_F(TableLoading, ASideBoardsItemsAreReadOnceOnFirstNeed) {
    loadSmallWorld();
    const cfbt_product* held = DataCfg::GetProduct(121);
    EXPECT_FALSE(DataCfg::cfbt_products().contains(201));

    // The first lookup that misses the main table reads the side board's items. The miss on 202
    // does not read them again, so the log holds one line.
    EXPECT_NE(DataCfg::GetProduct(201), nullptr);
    EXPECT_EQ(DataCfg::GetProduct(202), nullptr);
    EXPECT_EQ(Log::count("addBattleProductsData: battleCopy1"), 1);
    EXPECT_EQ(DataCfg::GetProduct(121), held);
    // The side board's second 121 does not displace the main row: the pointer is the same and the
    // name is still empty.
    EXPECT_EQ(held->name, "");

    // With both flags set, an unknown id is logged and answered with a stand-by row, 12. Once the
    // main table is empty there is no such row, and the call throws.
    EXPECT_EQ(DataCfg::GetProduct(5555, true, true)->id, 12);
    EXPECT_EQ(Log::count("no this Product id: 5555"), 1);
    TestTables::replace("cfbt_product_battle", "{}");
    EXPECT_ANY_THROW(DataCfg::GetProduct(5555, true, true));
    // A row pointer taken earlier stays readable after its table has been replaced.
    EXPECT_EQ(held->id, 121);
}

TEST_F(TableLoading, OverrideGeneratorsAreListedAfterThePlainOnes) {
    TestTables::replace("cfbt_productCreatorOverride_tower", R"({"102": {"id": 102, "createCD": 7}})");
    TestTables::replace("cfbt_productCreatorOverride_goldBlack", "{}");
    loadSmallWorld();

    // The tower's row for 102 does not alter the plain one, whose createCD stays 0. It is added as
    // a third entry at the end of the full list, and only when the second flag is true.
    EXPECT_EQ(DataCfg::GetProductCreator(102)->createCD, 0);
    EXPECT_EQ(DataCfg::GetProductCreatorAll(true, false).size(), 2u);
    const auto onTower = DataCfg::GetProductCreatorAll(true, true);
    ASSERT_EQ(onTower.size(), 3u);
    EXPECT_EQ(onTower.back()->createCD, 7);
}

TEST_F(TableLoading, ViewsKeepFileOrderAndOnlyStepsShareRows) {
    // The ids are out of order on purpose, so that file order can be told from sorting. Row 4 has
    // scope -1, which the step view includes for the main board and the other two views leave out.
    const std::string rows = R"([{"id": 9}, {"id": 4, "battleType": -1}, {"id": 5, "battleType": 1}, {"id": 2}])";
    for (const char* table : {"cf_ancient_step", "cf_ancients", "cfbt_order"}) TestTables::replace(table, rows);
    loadTables();
    const auto ids = [](const auto& view) {
        std::vector<int> result;
        for (const auto* row : view) result.push_back(row->id);
        return result;
    };

    EXPECT_THAT(ids(BtConfigManager::GetCf_ancient_step(BattleType::battle)), ElementsAre(9, 4, 2));
    EXPECT_THAT(ids(BtConfigManager::GetCfbt_orders(BattleType::battle)), ElementsAre(9, 2));
    EXPECT_THAT(BtConfigManager::GetCf_ancients(BattleType::battle).keys(), ElementsAre(9, 2));
    EXPECT_TRUE(BtConfigManager::GetCfbt_orders(BattleType{777}).empty());

    // The patch adds row 3 after the views were first read, so an outdated view would still show 9
    // and 2.
    TestTables::patch("cfbt_order", R"([{"id": 3}])");
    EXPECT_THAT(ids(BtConfigManager::GetCfbt_orders(BattleType::battle)), ElementsAre(9, 2, 3));
}

TEST_F(TableLoading, ConstantsAreConvertedAndAWrongOneKeepsItsValue) {
    TestTables::replace("cf_const",
                        R"({"interHas": true, "goldPigGiftGear": "1|2", "bagSlotMax": 9, "mailOpenLevel": 2})");
    int refreshes = 0;
    // The listener is added before Init, so a count of 0 proves that the first load does not
    // announce a refresh; only the later replacement does.
    cf_const::RefreshAction().add([&] { ++refreshes; });
    cf_const::Init();
    EXPECT_EQ(refreshes, 0);

    // Three values have the wrong type (0 for a bool, 5 for a string, "many" for a number) and
    // keep what the first load gave. mailOpenLevel is absent and keeps 2, and the unknown x causes
    // no error.
    TestTables::replace("cf_const", R"({"interHas": 0, "goldPigGiftGear": 5, "bagSlotMax": "many", "orderMaxCount": 2.6,
        "bagOpenLevel": "7", "mergeGiftPercent": 0.25, "clearOrderCd": 5000000000, "exchangeTargetLevels": [1, 3], "x": 1})");
    const cf_const& constants = cf_const::values();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Log::count("error: info:"), 3);
    EXPECT_TRUE(constants.interHas);
    EXPECT_EQ(constants.goldPigGiftGear, "1|2");
    EXPECT_EQ(constants.bagSlotMax, 9);
    EXPECT_EQ(constants.mailOpenLevel, 2);
    // Fractions are rounded, 2.6 to 3, and numeric text is converted. The value of clearOrderCd
    // does not fit in 32 bits.
    EXPECT_EQ(constants.orderMaxCount, 3);
    EXPECT_EQ(constants.bagOpenLevel, 7);
    EXPECT_EQ(constants.mergeGiftPercent, 0.25f);
    EXPECT_EQ(constants.clearOrderCd, 5'000'000'000);
    EXPECT_THAT(constants.exchangeTargetLevels, ElementsAre(1, 3));
}

TEST_F(TableLoading, ALanguageCellFallsBackToEnglish) {
    const std::pair<SystemLanguage, const char*> cases[] = {{SystemLanguage::ChineseTraditional, "你好"},
                                                            {SystemLanguage::French, "Hello"}};
    for (const auto& [language, expected] : cases) {
        Lang::setL(language);
        // The Chinese cell serves ChineseTraditional. French has no equals sign and so no text,
        // which leads to English, where the text ends at the second equals sign.
        EXPECT_EQ(Lang::GetStringLang("Chinese=你好|French|English=Hello=there"), expected);
    }
    // The language is still French, and with neither a French nor an English cell the result is a
    // message that carries the whole input.
    EXPECT_EQ(Lang::GetStringLang("German=Hallo"), "GetStringLang: no cfg:German=Hallo");
}

}  // namespace
