#pragma once

#include "board/live/GBattle.h"
#include "board/rules/ProductTagManager.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "orders/OrderManager.h"
#include "orders/cards/Order.h"
#include "platform/ui/Button.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

// A main board with nothing on it but the bread basket, and order days without stories.
class OrderFixture : public PlayTest {
protected:
    static constexpr BattleType mainBoard = BattleType::battle;

    OrderFixture() {
        TestTables::replace("cfbt_map", R"([{"id": 1, "map": 0, "row": 8, "col0": "103,1"}])");
        TestTables::replace("cf_storyChapter", "[]");
    }

    // Day 1 has these orders, each of "item|item" for 30 gold, from the roles 2, 3 and so on. Day 2 has one more.
    static void scriptFirstDay(const std::vector<std::string>& orders) {
        std::string rows =
            R"({"id": 99, "day": 2, "type": 1, "roleId": 9, "quality": 1, "products": "1009", "rewardItem": "1|5"})";
        for (int i = 0; i < std::ssize(orders); ++i) {
            rows += fmt::format(
                R"(, {{"id": {}, "day": 1, "type": 1, "roleId": {}, "quality": 1, "products": "{}", "rewardItem": "1|30"}})",
                i + 1, i + 2, orders[i]);
        }
        TestTables::replace("cfbt_order", "[" + rows + "]");
    }

    static void makeEveryDayRandom(int customers) {
        TestTables::replace("cfbt_order", "[]");
        TestTables::replace("cfbt_orderDays", fmt::format(R"([{{"id": 1, "roleCount": {}}}])", customers));
    }

    void start() {
        player.startSeasoned();
        player.setItem(MyItemType::Gold, 0);
        player.setItem(MyItemType::Gems, 100);
        game.wait(1);
    }

    static OrderManager& strip() { return *GBattle::ActiveBattle()->orderManager(); }
    static int day() { return DB::Order().GetDay(mainBoard); }
    static int onBoard(int productId) {
        return GBattle::ActiveBattle()->productTagManager()->productsMapHas(productId);
    }

    static std::vector<Ref<OrderBase>> cards(OrderType type = OrderType::Order) {
        std::vector<Ref<OrderBase>> found = strip().orders.values();
        std::erase_if(found, [type](const auto& card) { return card->data->type != type; });
        return found;
    }

    // In the top row, from the left.
    void place(const std::vector<int>& products) {
        for (int column = 0; const int product : products) player.placeProduct(product, 0, column++);
    }

    void tapOn(const Ref<OrderBase>& card, std::string_view name) { player.tap(card->node()->findBelow(name)); }

    void serve(const Ref<OrderBase>& card) {
        place(card->data->products);
        // A card that can be served walks to the front.
        game.wait(1);
        tapOn(card, "goBtn");
        game.wait(2);
        EXPECT_FALSE(card) << "the card has not closed";
    }
};
