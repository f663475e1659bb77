/*
 * Checks how an order's reward is priced and how its products are drawn, by passing hand-made
 * orders to OrderUtils and OrderGenerateManager in a running game. The tests rewrite the quality
 * row after start(), so the rules must see the table as it is at the moment of the call.
 */
#include "board/rules/ProductPropertyUtils.h"
#include "config/DataCfg.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/OrderRows.h"
#include "orders/OrderFixture.h"
#include "orders/OrderGenerateManager.h"
#include "orders/OrderUtils.h"

class OrderRulesTest : public OrderFixture {
protected:
    OrderRulesTest() { scriptFirstDay({"1009"}); }

    static void setQualityRow(const std::string& columns) {
        TestTables::replace("cfbt_orderQuality", R"([{"id": 1, "quality": 1, "levelLimit": 99, )" + columns + "}]");
    }

    static std::string priceOf(OrderData& order) {
        OrderUtils::setOrderReward(mainBoard, order);
        return RewardDataListExtend::ToRewardLogString(*order.rewardDatas);
    }
};

TEST_F(OrderRulesTest, GoldIsRoundedAndCapped) {
    TestTables::setConstants(R"({"orderMaxPrice": 505})");
    start();
    const int worth = ProductPropertyUtils::ins().getGoldPrice(*DataCfg::GetProduct(1001));
    // The cases below count on a worth of 1, which makes the number of products their gold before
    // the rate.
    ASSERT_EQ(worth, 1);

    struct Case {
        int base;
        const char* rate;
        size_t products;
        int gold;
    };
    // The sums are 5 + 1.5 x 37 = 60.5, then 7, 9 and 901. The last is held at 505 and still ends
    // at 500, so rounding follows the cap; 7 and 9 stay as they are.
    for (const auto& [base, rate, products, gold] :
         {Case{5, "1.5", 37, 60}, {0, "1", 7, 7}, {-2, "1.1", 10, 9}, {900, "1", 1, 500}}) {
        setQualityRow(fmt::format(R"("goldAdd": {}, "goldRate": {})", base, rate));
        OrderData order{.roleId = 2, .products = std::vector(products, 1001)};
        EXPECT_EQ(priceOf(order), fmt::format("MyItem,1,{}", gold)) << base << " + " << rate << " x " << products;
    }
}

TEST_F(OrderRulesTest, APresentReplacesGoldOnlyForAPlainOrderAndPricingAgainAddsNothing) {
    start();
    setQualityRow(R"("goldAdd": 10, "specailGoldAdd": 20)");
    OrderData plain{.roleId = 2, ._rewardId = 401};
    EXPECT_EQ(priceOf(plain), "Product,10001,1");

    // A special guest's gold is the fixed part and the guest's tip, rounded down to tens.
    const auto guests = BtConfigManager::GetCfbt_orderSpecials(mainBoard).values();
    const int tip = (*std::ranges::find(guests, 17, &cfbt_orderSpecial::id))->tipGold;
    OrderData special{.roleId = 17, ._rewardId = 401, .type = OrderType::OrderSpecial};
    EXPECT_EQ(priceOf(special), fmt::format("Product,10001,1|MyItem,1,{}", (20 + tip) / 10 * 10));
    special._rewardId = 402;
    // The first pricing put the gold last, so back() is the gold entry. Its new kind and count
    // survive the second pricing, while the present of 401 gives way to that of 402.
    special.rewardDatas->back().setMyItem(MyItemType::GoldBlack, 5);
    EXPECT_EQ(priceOf(special), "MyItem,16,5|Product,10021,1");
}

TEST_F(OrderRulesTest, ProductsComeFromTheWindowsOfLinesThatTheBoardCanMake) {
    start();
    setQualityRow(R"("lineLimit": "1000,2,4|1040,1,9")");
    const auto productsFor = [](const std::string& filter) {
        TestTables::replace("cfbt_orderRolesProducts",
                            R"([{"id": 2, "lines": "1000,1|1040,99", "productFilter": ")" + filter + R"("}])");
        OrderData order{.productCount = 2};
        GBattle::ActiveBattle()->orderGenerateManager()->setOrderRoleAndProducts(order);
        std::ranges::sort(order.products);
        return order.products;
    };
    EXPECT_EQ(productsFor("1003"), (std::vector{1002, 1004}));
    EXPECT_EQ(productsFor("1002|1003"), std::vector{1004}) << "a lone candidate is asked for once";
}
