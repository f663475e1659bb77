/*
 * Checks what single configuration rows compute from their packed text cells: reward lists,
 * opening conditions, prize pools and translated lines. Most rows are parsed straight from a
 * snippet, and the tables are loaded only where a row has to look up items, lines or the player's
 * state. Results may also depend on the game clock, the save or the chosen language, which a test
 * sets before it asks. Bad or short cells are handled differently from one getter to the next, so
 * the expected values serve as the record of each rule.
 */
#include "config/ConfigTest.h"
#include "config/rows/AllRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "framework/language/LanguageManager.h"
#include "platform/core/DateTime.h"

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

using Rows = ConfigTest;

// The row is parsed on its own and enters no table, so a snippet needs only the fields under test.
template <class Row>
Row row(std::string_view json) {
    return fromJsonText<Row>(json);
}

// A space follows each reward, the last one included, which is why the expected strings end with
// one.
std::string shown(const std::vector<RewardData>& rewards) {
    std::string text;
    for (const RewardData& reward : rewards) text += fmt::format("{}x{} ", reward.id, reward.count);
    return text;
}

TEST_F(Rows, EqualRewardsAddUpButRoomsAndDecorationsDoNot) {
    TestTables::replace("cfbt_reward", R"({"1": {"items": "1,100|104,1003|106,5", "products": "121"},
                                           "2": {"items": "106,6|1,100|104,1003|106,5", "products": "121"}})");
    loadSmallWorld();

    std::vector<RewardData> rewards;
    // Id 77 has no row and is passed over. Item 1 adds up to 200 and product 121 to 2, but 104 and
    // 106 are matched by id and count together: 104x1003 stays single, and 106x6 joins the end as
    // a new entry beside 106x5.
    cfbt_reward::MergeRewardsDataByRewardIdList(rewards, std::vector{1, 77, 2});
    EXPECT_EQ(shown(rewards), "1x200 104x1003 106x5 121x2 106x6 ");
}

TEST_F(Rows, ExtraProductsAreGrantedUntilClearedAndNeverGrow) {
    loadSmallWorld();
    const auto reward = row<cfbt_reward>(R"({"products": "121,2"})");
    // Setting the same extra twice does not accumulate: 121 ends at 2 + 1 = 3, not 4. The extras
    // can be set on a const row.
    reward.setProductEx(121, 1);
    reward.setProductEx(121, 1);
    reward.setProductEx(141, 1);

    std::vector<RewardData> twice = reward.getRewardDatasOfShop();
    // Source and destination are the same vector, so the merge must cope with changing the list
    // that it reads; each count doubles once.
    cfbt_reward::MergeRewardsData(twice, twice);
    EXPECT_EQ(shown(twice), "121x6 141x2 ");
    // The merge worked on a copy, so the row still gives 3 and 1. The plain getRewardDatas call
    // below leaves the extras out.
    EXPECT_EQ(shown(reward.getRewardDatasOfShop()), "121x3 141x1 ");
    EXPECT_EQ(shown(reward.getRewardDatas(true, true, false)), "121x2 ");
    reward.clearProductEx();
    EXPECT_EQ(shown(reward.getRewardDatasOfShop()), "121x2 ");
}

TEST_F(Rows, ASideBoardsItemIsARewardOnlyWhileThatBoardIsAvailable) {
    loadSmallWorld();
    const auto reward = row<cfbt_reward>(R"({"products": "201"})");
    EXPECT_THAT(reward.getRewardDatas(false, false, false), IsEmpty());

    const auto area = std::make_shared<BattleAreaData>();
    area->id = 1;
    area->battleType = BattleType::battleCopy1;
    // Item 201 lives on side board 1, so it appears once the save holds an area for that board.
    // With the second argument true it is left out again.
    DB::BattleArea().Datas.Add(area);
    EXPECT_EQ(shown(reward.getRewardDatas(false, false, false)), "201x1 ");
    EXPECT_THAT(reward.getRewardDatas(false, true, false), IsEmpty());
}

TEST_F(Rows, ARowOpensByDateWeekdayAndCondition) {
    loadTables();
    DB::User().Level = 5;
    const DateTime wednesday(2024, 5, 1, 12), friday(2024, 5, 3), lateOnMonday(2024, 5, 6, 23, 59);
    const std::string may = "2024.5.1-2024.5.6";
    // The last day counts in full: Monday 23:59 is open and two minutes later is closed. Weekdays
    // "5|1" wrap from Friday to Monday, "6|6" covers the whole week, and the single "3" opens
    // nothing, even on a Wednesday. Empty dates keep the row closed, while empty weekdays or
    // conditions set no limit. Level 5 meets "1,5" but not "1,6", and one unknown or unreadable
    // condition fails the row.
    const struct {
        DateTime now;
        std::string dates, weekdays, condition;
        bool isOpen;
    } cases[] = {
        {friday, may, "5|1", "1,5", true},
        {lateOnMonday, may, "5|1", "1,5", true},
        {wednesday, may, "5|1", "1,5", false},
        {friday, may, "5|1", "1,6", false},
        {wednesday, may, "6|6", "", true},
        {wednesday, may, "3", "", false},
        {lateOnMonday.addMinutes(2), may, "", "", false},
        {wednesday, "", "", "", false},
        {wednesday, may, "", "7|2,0|4,0", true},
        {wednesday, may, "", "1,5|9,1", false},
        {wednesday, may, "", "1,x", false},
        {wednesday, may, "", "2,1", false},
        {wednesday, may, "", "3,1", false},
        {wednesday, may, "", "4,1", false},
    };
    for (const auto& [now, dates, weekdays, condition, isOpen] : cases) {
        // JudgeUnlockCondition takes no time argument and reads the game clock, so the clock has
        // to move before each call.
        game.clock.setUtcSeconds(now.stamp());
        cfbt_battleArea area;
        area.openTime = dates;
        area.openWeekTime = weekdays;
        area.unlockCondition = condition;
        EXPECT_EQ(area.JudgeUnlockCondition(), isOpen)
            << now.format() << " " << dates << " " << weekdays << " " << condition;
    }

    // The tower's rooms open from 2021 to the last day of 2030, whatever their conditions say.
    for (const auto& [now, isOpen] :
         {std::pair{DateTime(2030, 12, 31, 23), true}, {DateTime(2031, 1, 2), false}, {DateTime(2035, 1, 1), false}}) {
        game.clock.setUtcSeconds(now.stamp());
        EXPECT_EQ(row<cf_towerRoom>(R"({"unlockCondition": "1,5"})").JudgeUnlockCondition(), isOpen) << now.format();
    }
}

TEST_F(Rows, BingoPrizesComeFromPartOfEachPlainLine) {
    loadSmallWorld();
    TestTables::patch("cfbt_productLine",
                      R"({"300": {"products": ""}, "320": {"products": "321"}, "340": {"products": "141|124"}})");
    DB::Products().getCreateLines(BattleType::battle) = {300, 320, 999, 100, 7, 120, 340};
    const auto prizes = [](std::string range) {
        auto pool = row<cfg_bingo_rewardPoolInfo>(R"({"excludeProductLines": "123", "creatorLineRewardNum": 2})");
        pool.productLineRange = range;
        return pool.GetRandomProductDict(BattleType::battle).keys();
    };

    EXPECT_THAT(prizes("1|0.5"), ElementsAre(122, 124, 141));
    EXPECT_THAT(prizes("0|0.2"), IsEmpty());
    // A single number is not a range and gives an empty pool.
    EXPECT_THAT(prizes("0.5"), IsEmpty());
}

TEST_F(Rows, AMalformedEntryEndsSomeListsAndIsSkippedInOthers) {
    const auto pool =
        row<cfg_bingo_rewardPoolInfo>(R"({"dynamicWeight": "1,5|1,6|2,7|3|4,8", "myItemRewardList": "1,5|2|4,6"})");
    // The first weight for a key wins, so 1 keeps 5. The short entry "3" ends the list, which is
    // why 4,8 is lost; the item list below stops at "2" in the same way, but the advert list only
    // skips "bad".
    EXPECT_THAT(pool.GetDynamicWeightInfoDict(), ElementsAre(Pair(1, 5), Pair(2, 7)));
    EXPECT_THAT(pool.GetMyItemDict(), ElementsAre(Pair(MyItemType::Gold, 5)));
    EXPECT_THAT(row<cfg_vipLevel>(R"({"rewardAdCount": "1:3|bad|2:5"})").GetRewardAdDict(),
                ElementsAre(Pair(1, 3), Pair(2, 5)));
    EXPECT_FALSE(row<cfg_bingo_level>(R"({"consumeDiamondNum": "100"})").GetDiamondConsumeRange());

    const auto wish = row<cfg_wishingReward>(R"({"rewardList": "1:50:7|2:5", "paramRange": "0.5"})");
    // A short entry keeps its place as a filler, zeros here and (1, 0) in the fixed rewards, so
    // later positions do not shift.
    EXPECT_THAT(wish.GetWishingRewardInfoList(), ElementsAre(FieldsAre(1, 50, 7), FieldsAre(0, 0, 0)));
    EXPECT_THAT(wish.GetRangeParamList(), FieldsAre(0, 1));
    EXPECT_THAT(row<cfg_wishingLevel>(R"({"fixedRewardList": "4:9|4"})").GetFixedRewardList(),
                ElementsAre(FieldsAre(4, 9), FieldsAre(1, 0)));

    const auto period = row<cfg_wishingPeriods>(R"({"endCoinConversion": "0.5|2.5", "gemsExchangeCoin": "10"})");
    EXPECT_THAT(period.GetEndCoinInfo(), FieldsAre(0.5f, MyItemType::Gems));
    EXPECT_THAT(period.GetEndTicketInfo(), FieldsAre(0, MyItemType::INVALID));
    // An exchange cell with only one number throws, unlike the missing ticket cell, which gives 0
    // and INVALID.
    EXPECT_ANY_THROW(period.GetExchangeInfoList());
}

TEST_F(Rows, CollectPrizesAreSortedBySlotWithProductsFirst) {
    const auto exchange = row<cfg_collect_exchange>(
        R"({"lotteryRewardItemList": "2,1,50,9|0,4,5,3", "lotteryRewardProductList": "2,121,1,7"})");
    // The first number is the slot. Slot 2 has both a product and an item, and the product goes
    // first; the last field is true for items.
    EXPECT_THAT(exchange.RewardInfoList(),
                ElementsAre(FieldsAre(0, 4, 5, 3, true), FieldsAre(2, 121, 1, 7, false), FieldsAre(2, 1, 50, 9, true)));
    EXPECT_ANY_THROW(row<cfg_collect_lottery>(R"({"lotteryRewardItemList": "1"})").RewardInfoList());
}

TEST_F(Rows, AWeeklyCardRepeatsItsLastDayAndPeriod) {
    const auto card = row<cfg_weeklyCard>(R"({"dayRewardList": "1|2|3:4|5"})");
    EXPECT_EQ(card.GetMaxPeriodNum(), 2);
    // Colons part the periods and bars the days: period 0 holds 1, 2, 3 and period 1 holds 4, 5.
    // Both indexes start at 0 and are clamped, so (9, 9) gives 5 and (-1, -1) gives 1. A card with
    // no list has nothing to clamp to and throws.
    for (const auto& [day, period, reward] : {std::tuple{1, 0, 2}, {9, 0, 3}, {-1, -1, 1}, {9, 9, 5}}) {
        EXPECT_EQ(card.GetDayRewardID(day, period), reward);
    }
    EXPECT_ANY_THROW(cfg_weeklyCard().GetDayRewardID(0, 0));
}

TEST_F(Rows, AStoryLineFallsBackToEnglish) {
    Language::LanguageManager::Instance().setLanguage("ChineseSimplified");
    EXPECT_EQ(row<cf_storyRandomDialog>(R"({"English": "Hi", "ChineseSimplified": "嗨"})").getLang(), "嗨");
    // The language is still ChineseSimplified, so the filled Korean cell is ignored and English is
    // used.
    EXPECT_EQ(row<cf_storyDialog>(R"({"English": "Hi", "Korean": "안녕"})").getLang(), "Hi");
}

}  // namespace
