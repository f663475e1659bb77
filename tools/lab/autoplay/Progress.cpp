/*
 * Turns the state of the game into text that can be compared, and checks that state for
 * contradictions. The description joins the player's saved data with the live items of the active
 * board, then adds the other boards from their saved records alone. The soundness check reads the
 * live board from both sides, tiles and items. Nothing here changes the game.
 */
#include "lab/autoplay/Progress.h"

#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "data/records/BattleAreaData.h"
#include "data/records/OrderData.h"
#include "data/records/ProductData.h"
#include "framework/time/GTimeServer.h"

// An active board is a precondition here, as the battle is used without a test for null.
std::vector<std::string> describeProgress() {
    std::vector<std::string> lines{fmt::format("level {}", DB::User().Level.Get())};
    for (const auto& [kind, count] : DB::User().Items) {
        // A count of zero gives no line, so a kind that was spent to nothing reads the same as one
        // never held.
        if (kind != MyItemType::Energy && kind != MyItemType::EnergyExtra && count != 0)
            lines.push_back(fmt::format("{} {}", kind, count));
    }
    for (const auto& [key, room] : DB::Ancient().getDatas(BattleType::battle)) {
        if (!room->finishSteps.empty())
            lines.push_back(fmt::format("room {} steps {}", room->ancientId, strings::join(room->finishSteps, ",")));
    }
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    for (const auto& item : battle->productManager()->products()) {
        // An item without a tile gets no position; its place still tells where it is.
        const std::string tile = item->tile() ? fmt::format(" at {},{}", item->tile()->row, item->tile()->col) : "";
        lines.push_back(fmt::format("item {} {} in {}{}", item->id(), item->state(), item->place(), tile));
    }
    // The list, not the cards: an order squeezed into a full strip sends another back to wait at the next start.
    for (const auto& order : DB::Order().getOrdersAll(battle->battleType())) {
        if (!order->products.empty())
            lines.push_back(fmt::format("order {} for {}", order->id, strings::join(order->products, ",")));
    }
    // The side boards as they were saved when the player left them; one whose time is up goes at the next start.
    for (const auto& area : DB::BattleArea().Datas.Get()) {
        // The end is inclusive: with a timestamp of 100, a board has ended once the clock reads
        // 100.
        const bool hasEnded = !area->_isForever && area->_timestamp <= GTimeServer::GetLocalTimeStamp();
        // The active board is skipped because its live items and its orders are listed above.
        if (area->battleType == battle->battleType() || hasEnded) continue;
        for (const auto& item : ProductCompressDataManager::GetProductDatas(DB::Products().getDatas(area->battleType)))
            lines.push_back(fmt::format("board {} item {} {} in {} at {},{}", area->battleType, item->id, item->state,
                                        item->pState, item->row, item->col));
        for (const auto& order : DB::Order().getOrdersAll(area->battleType)) {
            if (!order->products.empty())
                lines.push_back(fmt::format("order {} on board {}", order->id, area->battleType));
        }
    }
    // Sorting makes the text independent of the order in which the containers are walked. Equal
    // lines stay, so two alike items still count as two.
    std::ranges::sort(lines);
    return lines;
}

void checkSoundness() {
    for (const auto& [kind, count] : DB::User().Items) {
        if (count < 0) checked::fail(fmt::format("{} is {}", kind, count));
    }
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    // Without an active board only the counts are checked.
    if (!battle) return;
    for (const auto& tile : battle->mapManager()->tiles()) {
        if (tile->product && tile->product->tile() != tile)
            checked::fail(fmt::format("item {} has lost its tile", tile->product->id()));
    }
    for (const auto& item : battle->productManager()->products()) {
        // A tile holds one product: if items A and B both point to a tile that holds A, the loop
        // over tiles passes and B fails here. Destroyed items are exempt.
        if (item->tile() && !item->isDestroyed() && item->tile()->product != item)
            checked::fail(fmt::format("item {} shares a tile", item->id()));
    }
}

bool hasBubbles() {
    return !GBattle::ActiveBattle()->productManager()->productsWhere(&Product::isBubble).empty();
}

int mainRoomsFinished() {
    const auto isFinished = [](const auto& entry) { return entry.second->isFinish(); };
    return static_cast<int>(std::ranges::count_if(DB::Ancient().getDatas(BattleType::battle), isFinished));
}
