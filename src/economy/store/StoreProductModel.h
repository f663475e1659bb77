#pragma once

#include <memory>
#include <vector>

#include "enums/MyItemType.h"
#include "platform/core/Callback.h"
#include "platform/core/Geometry.h"

enum class BattleType : int;
struct StoreProductData;
struct cfbt_product;

// One cell of the product shop: an item for sale, or the offer of one more cell.
struct StoreProductModel {
    // The shop of the active board, which is restocked first if it is empty or its daily hour has come.
    static std::vector<StoreProductModel> createDatas(BattleType battleType);
    // Adds that many new cells to the active board's shop; fewer if the board has nothing to offer.
    static void getNew(int needCount);
    // Starts the count of paid restockings anew on every board, once a day.
    static void checkNewDay();

    static int renewalPrice();
    static int extraCellPrice();

    // What one of a cell's stock costs: gold, gems, or an advert (`MyItemType::INVALID`, one).
    struct Price {
        MyItemType currency;
        int amount;
        const char* logName;
    };
    static Price priceOf(const StoreProductData& cell);
    // Sells one of the cell's stock: takes its price or shows its advert, then takes one from the stock, pays the
    // item to the desk of its board and raises its flight from `from`. `sold` runs then; nothing happens for a cell
    // that is sold out or a price that is not paid. By the time that an advert ends, the store may be gone.
    static void buy(const std::shared_ptr<StoreProductData>& cell, Vec2 from, Callback<> sold);

    bool isExtraCell() const { return !data; }

    // The very record that is saved.
    std::shared_ptr<StoreProductData> data;
    const cfbt_product* cfg = nullptr;
};
