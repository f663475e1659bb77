/*
 * Runs one timed offer on a product that an order is short of. TryHitProductDirectBuy tests the
 * table's rules, writes the offer into the saved order data and marks the cell; update then counts
 * the seconds down and ends the offer at zero. The saved record decides whether an offer stands,
 * while the flag node, the marked cell and the countdown live in this object beside it. A purchase
 * and a timeout both end in ClearDirectBuyInfo.
 */
#include "orders/OrderDirectBuyManager.h"

#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/DataCfg.h"
#include "config/rows/OrderRows.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/StoreProduct.h"
#include "data/player/User.h"
#include "framework/time/GTimeUtils.h"
#include "orders/OrderUtils.h"
#include "orders/cards/OrderNeedProduct.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Lists.h"
#include "platform/core/Random.h"

COMPONENT(OrderDirectBuyManager);

namespace {

const OrderDirectBuyInfo& offer() {
    return DB::Order().DirectBuyInfo.Get();
}

// battleAndBranchBattle and goldBlack both accept a board whose property type is Level. A value
// without a case of its own must equal the board's type.
bool matches(BattleType wanted, const GBattle& board) {
    switch (wanted) {
        case BattleType::anyBattle: return true;
        case BattleType::timeBattle: return board.battlePropertyType() == BattlePropertyType::Time;
        case BattleType::battleAndBranchBattle:
        case BattleType::goldBlack: return board.battlePropertyType() == BattlePropertyType::Level;
        default: return wanted == board.battleType();
    }
}

}  // namespace

// A saved offer can outlast a restart. ResidueTime starts at 0, so without this the first update
// would take such an offer for ended and clear it.
void OrderDirectBuyManager::Init() {
    restartCountdown();
}

void OrderDirectBuyManager::restartCountdown() {
    ResidueTime = CurrentResidueTime();
    // Drops the fraction left from an earlier offer, which would shorten the first second of this
    // one.
    Timer = 0;
}

void OrderDirectBuyManager::update() {
    if (!IsHitDirectBuy()) return;
    Timer += FrameTime::delta();
    // With 100 seconds left, a clock that says 40 after a pause gives min(99, 40) = 40. A clock
    // set back that says 500 gives 99, so the countdown cannot grow.
    if (Timer >= 1) {
        Timer -= 1;
        // Frames stop in the background, and the offer's end does not wait.
        ResidueTime = std::min(ResidueTime - 1, CurrentResidueTime());
    }
    if (ResidueTime <= 0) ClearDirectBuyInfo();
}

void OrderDirectBuyManager::TryHitProductDirectBuy(int productId, int orderID, const Ref<OrderNeedProduct>& hitItem,
                                                   const Ref<Node>& parent, int index) {
    // Without a cell the table is not read, and the null row ends the call.
    const cfbt_orderDirectBuy* cfg = hitItem ? DirectBuyConfig() : nullptr;
    if (!cfg || !IsHitBattleType(*cfg) || DB::StoreProduct().IsCanBuyProductInStore(productId)) return;
    // The roll comes last, so luck is tried only for a product that passed the other rules. A
    // standing offer is not replaced.
    if (!IsUnlock(*cfg) || IsHitDirectBuy() || !IsHitProductLineRange(*cfg, productId) || !TryHitShowRate(*cfg)) return;

    DB::Order().DirectBuyInfo = OrderDirectBuyInfo{.ProductId = productId,
                                                   .EndTime = GTimeUtils::GetLocalTimeStamp() + cfg->durationTime,
                                                   .OrderID = orderID,
                                                   .HitFlag = true};
    DirectBuyFlagSetParent(parent, hitItem, index);
    // Reads EndTime back from the record, so it has to follow the write above.
    restartCountdown();
}

void OrderDirectBuyManager::DirectBuyFlagSetParent(const Ref<Node>& parent, const Ref<OrderNeedProduct>& item,
                                                   int index) {
    // The old cell is unmarked before the new one is marked; the other way round, a call with the
    // same cell would leave it unmarked. The new cell must not be null.
    if (_hitItem) _hitItem->showDirectBuy(false);
    _hitItem = item;
    sameProductIndexFlag = index;
    item->showDirectBuy(true);

    if (_directBuyFlagAnim) _directBuyFlagAnim->destroy();
    _directBuyFlagAnim = BattleUtils::load("DirectBuyTipsAnim", parent, "DirectBuyTipsAnim");
    _directBuyFlagAnim->setCanvasPosition(item->node()->canvasPosition());
}

// Must be called while a board is active. The product is placed before the board is saved, so that
// the save holds it.
void OrderDirectBuyManager::OnProductBuy(int productId) {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    board->productManager()->createOriginalMapOnEmptyTile(productId);
    // The gems are gone from the save already.
    board->battleDataSaveRobot()->save();
    ClearDirectBuyInfo();
}

// Works without an offer too: null members are skipped, so callers such as
// OrderManager::removeAllOrder need not ask first.
void OrderDirectBuyManager::ClearDirectBuyInfo() {
    DB::Order().DirectBuyInfo = OrderDirectBuyInfo();
    if (const Ref<Node> flag = std::exchange(_directBuyFlagAnim, nullptr)) flag->destroy();
    if (const Ref<OrderNeedProduct> cell = std::exchange(_hitItem, nullptr)) cell->showDirectBuy(false);
}

bool OrderDirectBuyManager::IsHitDirectBuy() const {
    return offer().HitFlag;
}

bool OrderDirectBuyManager::isOfferedTo(int orderId) const {
    // The flag is asked first, so whatever number a cleared record holds cannot match an order.
    return IsHitDirectBuy() && offer().OrderID == orderId;
}

bool OrderDirectBuyManager::IsShowDirectFrame(int orderId, int productId, int index) const {
    return isOfferedTo(orderId) && offer().ProductId == productId && sameProductIndexFlag == index;
}

bool OrderDirectBuyManager::IsShowDirectBuyBtn(int productId) const {
    return IsHitDirectBuy() && offer().ProductId == productId;
}

int OrderDirectBuyManager::CurrentResidueTime() const {
    // Clamped at 0 before it is narrowed to int, so an end long past gives 0 and not a negative
    // time.
    return static_cast<int>(std::max<int64_t>(offer().EndTime - GTimeUtils::GetLocalTimeStamp(), 0));
}

const cfbt_orderDirectBuy* OrderDirectBuyManager::DirectBuyConfig() {
    const auto& rows = DataCfg::cfbt_orderDirectBuys();
    // Two or more rows are logged as well, and the first is used.
    if (rows.size() != 1) Log::error("订单直购配置出错！！！！！！");
    return rows.empty() ? nullptr : &rows.front();
}

bool OrderDirectBuyManager::IsUnlock(const cfbt_orderDirectBuy& cfg) {
    return DB::User().Level >= cfg.unlockLevel;
}

bool OrderDirectBuyManager::IsHitBattleType(const cfbt_orderDirectBuy& cfg) {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    if (!board) return false;
    if (matches(cfg.showBattleType, *board)) return true;
    Log::debug("{}场景值未命中 NowType ： {}  NeedType ：{}", DirectBuyTag, board->battleType(),
               static_cast<int>(cfg.showBattleType));
    return false;
}

bool OrderDirectBuyManager::IsHitProductLineRange(const cfbt_orderDirectBuy& cfg, int productId) {
    const cfbt_product* product = DataCfg::GetProduct(productId);
    if (!product) {
        Log::error("ProductID not find !!!!!!!!!!");
        return false;
    }
    const int lineId = product->productLineID;
    if (lists::contains(cfg.GetIgnoreProductLineList(), lineId)) {
        Log::error("订单直购产品线命中了忽略列表 ProductLineId : {}   忽略列表 ： {}", lineId, cfg.ignoreProductLine);
        return false;
    }
    // A range of fewer than two numbers refuses the product, and the indexing below relies on
    // that.
    const std::vector<float> range = cfg.GetProductLineRate();
    if (!DataCfg::cfbt_productLines().contains(lineId) || range.size() < 2) return false;

    const std::vector<int> line = OrderUtils::productsOfLine(lineId);
    // Levels count from 1. The third of 8 products has a share of 3 / 8 = 0.375, which a range of
    // 0.25 to 0.5 lets through. The two bounds may stand in either order.
    const auto level = std::ranges::find(line, productId) - line.begin() + 1;
    const float share = static_cast<float>(level) / static_cast<float>(line.size());
    return std::min(range[0], range[1]) <= share && share <= std::max(range[0], range[1]);
}

bool OrderDirectBuyManager::TryHitShowRate(const cfbt_orderDirectBuy& cfg) {
    return Random::shared().value() <= cfg.showRate;
}
