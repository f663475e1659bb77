#pragma once

#include <memory>
#include <vector>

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

    bool isExtraCell() const { return !data; }

    // The very record that is saved.
    std::shared_ptr<StoreProductData> data;
    const cfbt_product* cfg = nullptr;
};
