/*
 * Stocks, lists and sells the products in a board's shop. createDatas clears the stock when a new
 * day's refresh hour has come, has getNew refill an empty shop, and wraps the saved cells in
 * models. getNew leaves the choice to StockDraw, which builds pools from the board's unlocked
 * lines and its orders and takes from them cell by cell, so the order of the draws affects the
 * result. buy charges what priceOf says and hands over the goods only in the callback of the
 * payment or the ad.
 */
#include "economy/store/StoreProductModel.h"

#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "board/rules/ProductPropertyUtils.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/modules/board/StoreProduct.h"
#include "data/player/User.h"
#include "economy/EconomyNews.h"
#include "economy/ads/Ads.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Lists.h"
#include "platform/core/Random.h"
#include "services/analytics/LogEvent.h"

namespace {

using Cells = std::vector<std::shared_ptr<StoreProductData>>;

// An unknown line gives an empty list, which callers treat as having nothing to sell.
std::vector<int> productsOfLine(int line) {
    const cfbt_productLine* row = DataCfg::cfbt_productLines().find(line);
    return row ? GUtils::SplitStringToIntList(row->products, '|') : std::vector<int>();
}

// Draws the stock of one shop from what a board can make and what its customers ask for.
class StockDraw {
public:
    // Unlocked lines must be pooled first, because poolOrders takes ordered products out of them.
    StockDraw(BattleType board, int needCount) : board(board), needCount(needCount), needCountRe(needCount) {
        poolUnlockedLines();
        poolOrders();
    }

    // Call it once per StockDraw, as it uses up the pools and needCountRe. A cell for which no
    // product is found is dropped, but it still takes its position, so the shop may end up with
    // fewer cells than needCount.
    Cells cells() {
        Cells stock;
        for (const int line : drawLines()) {
            const auto cell = std::make_shared<StoreProductData>();
            cell->_line = line;
            cell->battleType = board;
            fill(*cell, needCount - needCountRe);
            if (cell->productId != 0) stock.push_back(cell);
            // Lowered only after fill(), so during a draw the count includes the current cell.
            // With 8 cells, the first is filled at position 0 with 8 remaining, the last at
            // position 7 with 1.
            --needCountRe;
        }
        return stock;
    }

private:
    // Products by line, lowest first.
    using Pools = OrderedMap<int, std::vector<int>>;
    enum class Part { Lower, Upper };
    // No pool has this key, so a lookup with it finds no products.
    static constexpr int noLine = -1;

    void poolUnlockedLines() {
        for (const int line : DB::Products().getCreateLines(board)) {
            const std::vector<int> products = productsOfLine(line);
            // The lowest product decides for its whole line whether it may be sold here.
            const cfbt_product* first = products.empty() ? nullptr : DataCfg::GetProduct(products.front());
            if (first && first->canIsOrderProduct()) unlockPools.set(line, products);
        }
    }

    void poolOrders() {
        for (const auto& order : DB::Order().getOrdersAll(board)) {
            for (const int id : order->products) {
                const cfbt_product* cfg = DataCfg::GetProduct(id);
                // A product wanted by several orders is pooled once, so it does not get a higher
                // chance.
                if (!cfg || lists::contains(orderProductsPools, id)) continue;
                orderProductsPools.push_back(id);

                const int line = cfg->productLineID;
                // The first ordered product of a line creates the line's order pool and is itself
                // left out of it, since orderProductsPools now offers it.
                if (orderLinePools.contains(line) || !DataCfg::cfbt_productLines().contains(line)) continue;
                if (std::vector<int>* unlocked = unlockPools.find(line)) std::erase(*unlocked, id);
                std::erase(orderLinePools.set(line, productsOfLine(line)), id);
            }
        }
    }

    // The first few are lines that customers ask for, shuffled in among the rest.
    std::vector<int> drawLines() {
        std::vector<int> lines;
        for (int i = 0; i < needCount; ++i) {
            const int position = Random::shared().range(0, i);
            // Past the first few, order lines are used only if the board has no unlocked ones. A
            // line can be drawn more than once, and one whose products have run out can still come
            // up; drawProduct replaces it, as it does noLine.
            const bool wantsOrderLine = i < constants.storeProductOrderLineCount || unlockPools.empty();
            const Pools& pools = wantsOrderLine && !orderLinePools.empty() ? orderLinePools : unlockPools;
            lines.insert(lines.begin() + position, pools.empty() ? noLine : GUtils::RandomDictKey(pools));
        }
        return lines;
    }

    // From first to last, cells are sold for an ad, for gems (first what is ordered, then anything) and for gold.
    void fill(StoreProductData& cell, int position) {
        // With 1 ad cell, 2 order cells, 3 gold cells and 8 in all, position 0 is for an ad, 1 and
        // 2 are for ordered products, 3 and 4 for any product, and 5 to 7 for gold. Order cells go
        // before gold ones when the shop is too small for both.
        const int firstUnordered = constants.storeProductAdCount + constants.storeProductOrderNeedCount;
        const bool isOrderCell = position < firstUnordered;
        cell.count = 1;
        if (position < constants.storeProductAdCount) {
            cell.useAd = true;
            drawProduct(cell, constants.storeProductAdLinePercentDown, Part::Lower);
        } else if (!isOrderCell && position >= needCount - constants.storeProductGoldCount) {
            drawProduct(cell, constants.storeProductGoldLinePercentUp, Part::Upper);
            // The price depends on the product, so it can be set only after a successful draw.
            if (cell.productId != 0)
                cell.goldPrice =
                    ProductPropertyUtils::ins().getStoreGoldPrice(*DataCfg::GetProduct(cell.productId, true));
        } else {
            cell.useGems = true;
            cell.count = constants.storeProductPerCount;
            if (isOrderCell && !orderProductsPools.empty()) return drawOrderedProduct(cell, firstUnordered);
            // A share of 1 opens the whole line. Order cells come here as well when no order asks
            // for anything.
            drawProduct(cell, 1, Part::Lower);
        }
    }

    void drawOrderedProduct(StoreProductData& cell, int fewestKept) {
        cell.productId = Random::shared().pick(orderProductsPools);
        // The pool never shrinks below fewestKept, so it cannot run dry. From 5 products with 3
        // kept, the first two picks are removed and later ones may repeat.
        if (std::ssize(orderProductsPools) > fewestKept) std::erase(orderProductsPools, cell.productId);
        // The product leaves the pools of its own line, which need not be the line drawn for the
        // cell.
        useUp(DataCfg::GetProduct(cell.productId, true)->productLineID, cell.productId);
    }

    void drawProduct(StoreProductData& cell, float percent, Part part) {
        // If no unlocked line has products left either, the line becomes noLine, the product id 0,
        // and cells() drops the cell.
        if (poolOf(cell._line).empty()) cell._line = anyLineWithProducts();
        cell.productId = getRandomProductId(cell._line, percent, part);
    }

    // An unlocked line's pool takes precedence even when it is empty; the order pool serves only
    // lines that are not unlocked.
    std::vector<int> poolOf(int line) const { return unlockPools.valueOr(line, orderLinePools.valueOr(line)); }

    int anyLineWithProducts() const {
        std::vector<int> lines = unlockPools.keys();
        std::erase_if(lines, [this](int line) { return unlockPools.at(line).empty(); });
        return lines.empty() ? noLine : Random::shared().pick(lines);
    }

    // A product from the part of the line below or above that share of it; 0 for an empty line.
    int getRandomProductId(int line, float percent, Part part) {
        const std::vector<int> pool = poolOf(line);
        if (pool.empty()) return 0;
        const int size = static_cast<int>(pool.size());
        const float split = static_cast<float>(size) * percent;
        // For 5 products and a share of 0.5, split is 2.5: Lower draws from indexes 0 to 2 and
        // Upper from 1 to 4, so the two parts overlap. The clamps leave at least one index to draw
        // from even at a share of 0 or 1.
        const int first = part == Part::Lower ? 0 : std::clamp(static_cast<int>(std::floor(split)) - 1, 0, size - 1);
        const int end = part == Part::Lower ? std::clamp(static_cast<int>(std::ceil(split)), 1, size) : size;
        const int id = pool[Random::shared().range(first, end)];
        useUp(line, id);
        return id;
    }

    // A product is offered twice only when its line is too short for the cells that remain.
    void useUp(int line, int id) {
        for (std::vector<int>* pool : {unlockPools.find(line), orderLinePools.find(line)}) {
            // With 4 cells still to fill, a pool of 5 loses the product and a pool of 4 keeps it.
            // A line may be in either pool, both or neither, hence the null check.
            if (pool && std::ssize(*pool) > needCountRe) std::erase(*pool, id);
        }
    }

    const cf_const& constants = cf_const::values();
    BattleType board;
    int needCount;
    int needCountRe;
    Pools unlockPools;
    Pools orderLinePools;
    std::vector<int> orderProductsPools;
};

}  // namespace

std::vector<StoreProductModel> StoreProductModel::createDatas(BattleType battleType) {
    const cf_const& constants = cf_const::values();
    DataCenter::StoreProduct& shops = DB::StoreProduct();
    const std::shared_ptr<StoreProductInfo> shop = shops.GetStoreProductInfo(battleType);

    const DateTime now = GTimeServer::Now();
    // With a refresh hour of 5, yesterday's stock is still sold at 3:00 and is cleared by the
    // first call from 5:00 on. Storing the day prevents a second clearing on the same day.
    if (now.dayOfYear() != shop->DayOfYear && now.hour() >= constants.storeProductRefreshHour) {
        shop->DayOfYear = now.dayOfYear();
        shop->Products.clear();
    }
    // getNew() draws for the active board, while shop belongs to battleType, so the new stock
    // appears below when both are the same board.
    if (shop->Products.empty()) getNew(constants.storeProductCount + shops.BuySlot);

    std::vector<StoreProductModel> models;
    // A model without a cell leads the list as long as another slot can be bought.
    if (shops.BuySlot < constants.storeProductBuyMaxSlot) models.emplace_back();
    for (const auto& cell : shop->Products) {
        // Cells whose product is no longer in the table are passed over but stay saved.
        if (const cfbt_product* cfg = DataCfg::GetProduct(cell->productId)) models.push_back({cell, cfg});
    }
    return models;
}

void StoreProductModel::getNew(int needCount) {
    DB::StoreProduct().AddActiveBattleStoreProducts(
        StockDraw(GBattle::ActiveBattle()->battleType(), needCount).cells());
}

void StoreProductModel::checkNewDay() {
    if (!GTimeCycle::ins().getEverydayState("StoreProductState")) return;
    auto& shops = DB::StoreProduct().BattleStoreProducts;
    for (const auto& [board, shop] : shops) {
        if (shop) shop->GemsRefreshDayCount = 0;
    }
    // The counts were changed through the shop pointers, so one explicit save follows the loop.
    shops.Save();
}

// The ad flag wins over gems, and gold is what remains. An ad's amount of 1 serves only the log,
// since buy() returns before charging it. Gem prices are worked out at each call, while a gold
// price was fixed when the cell was stocked.
StoreProductModel::Price StoreProductModel::priceOf(const StoreProductData& cell) {
    if (cell.useAd) return {MyItemType::INVALID, 1, "Ad"};
    if (cell.useGems) return {MyItemType::Gems, BattleUtils::getBuyProductGems(cell.productId), "Gems"};
    return {MyItemType::Gold, cell.goldPrice, "Coins"};
}

void StoreProductModel::buy(const std::shared_ptr<StoreProductData>& cell, Vec2 from, Callback<> sold) {
    // A sold-out cell ends here without running sold.
    if (cell->count < 1) return;
    const Price price = priceOf(*cell);
    // Holds a share in the cell, so it outlives a restocking during the ad or payment. The price
    // is captured too, so the log shows what was charged.
    const auto paid = [cell, from, price, sold] {
        DB::StoreProduct().changeProduct(cell->index, cell->productId, -1);
        EconomyNews::grantBought({RewardData().setProduct(cell->productId, 1)}, "Shopping", from);
        LogEvent::ins().Shoping_Item_Buy(fmt::format("{0}|1", cell->productId), price.amount, price.logName);
        sold();
    };
    if (cell->useAd) return Ads::rewardShow(ADPlacementReward::ShopBuyItem, paid);
    DB::User().changeItem(price.currency, -price.amount, "ShoppingProduct", paid);
}

int StoreProductModel::renewalPrice() {
    const int renewals = DB::StoreProduct().GetActiveBattleStoreProductInfo()->GemsRefreshDayCount;
    // The first renewal costs one times the rate and the third three times, until checkNewDay
    // resets the count.
    return (renewals + 1) * cf_const::values().storeProductGemDayCountRate;
}

int StoreProductModel::extraCellPrice() {
    return (DB::StoreProduct().BuySlot + 1) * cf_const::values().storeProductSlotGemsPriceRate;
}
