/*
 * Resolves the drop of one board item onto a tile, trying the outcomes in a fixed order: move to
 * an empty tile, merge, use one item on the other, swap. A merge destroys both items, opens boxes
 * if a cobweb went, creates the result on the tile and then lets that result bring extras and
 * bubbles. Each item thrown out looks for the nearest empty tile anew, so earlier ones take the
 * closest places and a full board ends the chain.
 */
#include "board/rules/ProductMergeManager.h"

#include "activities/pass/BasePass.h"
#include "activities/tasks/TaskEventManager.h"
#include "board/grid/MapSearchManager.h"
#include "board/grid/MapTile.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleGoldBlackManager.h"
#include "board/rules/BoardNews.h"
#include "board/rules/ProductPropManager.h"
#include "board/rules/ProductPropertyUtils.h"
#include "board/rules/ProductSearchManager.h"
#include "board/rules/ProductTagManager.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "economy/ads/Ads.h"
#include "enums/ADPlacement.h"
#include "enums/OrderType.h"
#include "enums/TaskEventType.h"
#include "enums/TeacherType.h"
#include "framework/time/GTimeCycle.h"
#include "framework/utils/GUtils.h"
#include "offers/gifts/GiftManager.h"
#include "orders/OrderManager.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/tutorial/TeacherManager.h"

void ProductMergeManager::tryMerge(const Ref<MapTile>& tile, const Ref<MapTile>& backTile, Product& otherProduct) {
    if (tile->isEmpty()) return exChangeTile(tile, backTile, otherProduct);
    if (const auto outcome = BattleUtils::canMerge(*tile->product, otherProduct))
        return merge(tile, otherProduct, *outcome);
    // useOn also returns true when it has only asked the player a question; the swap is then left
    // to the callback it passed on.
    if (!useOn(tile, backTile, otherProduct)) exChangeTile(tile, backTile, otherProduct);
}

void ProductMergeManager::merge(const Ref<MapTile>& tile, Product& otherProduct, BattleUtils::Merge outcome) {
    // An ordinary merge can still turn into a gold-black one here. The check supplies another
    // result id, and the flag set with it later keeps ad bubbles out of rollBubble.
    if (!outcome.isMergeGoldBlack) {
        if (const auto card = battle->battleGoldBlackManager()->whriteCardMergeCheck(outcome.mergeId))
            outcome = {*card, true};
    }
    Product& target = *tile->product;
    // This and the cobweb state are read before the target is destroyed. feedFeatures therefore
    // gets the line position from before the merge, not the result's.
    const float mergePercent = target.mergeLinePercent();
    const bool wasCobweb = target.state() == ProductState::Cobweb;
    target.destroy();
    otherProduct.destroy();
    // Gone first, so that the board sees whether it was its last cobweb.
    if (wasCobweb) unlockNeighborTile(*tile);
    // Without a result there are no extras, but the merge is still celebrated and counted below.
    if (const Ref<Product> result = createResult(outcome.mergeId, tile))
        mergeCreate(tile, *result, outcome.isMergeGoldBlack);

    TeacherManager::ins().finishSpecial(TeacherType::Special_MoveBag);
    celebrate(tile->position());
    feedFeatures(mergePercent, outcome.mergeId);
}

void ProductMergeManager::celebrate(Vec2 position) {
    BoardNews::raise(BoardNews::Kind::Merged, position);
}

Ref<Product> ProductMergeManager::createResult(int mergeId, const Ref<MapTile>& tile) {
    const Ref<Product> result = battle->productManager()->createOriginalMap(mergeId, tile);
    if (!result) return nullptr;
    result->choose();
    LogEvent::ins().Merge_Item(DB::Order().GetDay(battle->battleType()), mergeId);
    if (const int blockType = result->cfg()->destroyBlockType; blockType >= 1) {
        LogEvent::ins().Product_Tool_Get(mergeId, blockType, "Click");
    }
    return result;
}

void ProductMergeManager::feedFeatures(float mergePercent, int mergeId) {
    if (cf_const::values().interPlayInMerge) Ads::interstitialShow(ADPlacementInterstitial::AdMergeItem);
    if (battle->config().HasMergeGift) {
        GiftManager::ins().mergeGiftCheckPop(
            mergePercent, mergeId, [tags = battle->productTagManager()](int id) { return tags->canPopMergeGift(id); });
    }
    BasePass::AddExp(PassExpType::Merge, battle->battleType(), 1, MyItemType::INVALID);
    TaskEventManager::ins().check(TaskEventType::MergeCount, 1, 0, MyItemType::INVALID, battle->battleType(),
                                  OrderType::None);
}

// Offers the dropped item to the one on the tile: as a tool, as a material, or for a prop to act on.
bool ProductMergeManager::useOn(const Ref<MapTile>& tile, const Ref<MapTile>& backTile, Product& otherProduct) {
    Product& target = *tile->product;
    if (target.tryDestroyBlock(otherProduct) || target.tryAddMat(otherProduct)) return true;

    using enum ProductPropType;
    // Only the hammer is handed this callback, for when the player declines. By then the dropped
    // item may have been destroyed, hence the test before the swap.
    const Callback<> swap{&otherProduct, [this, tile, backTile, &otherProduct] {
                              if (!otherProduct.isDestroyed()) exChangeTile(tile, backTile, otherProduct);
                          }};
    // propCheck turns down any kind that the item on the tile is not, so at most one of these
    // acts. The kinds left out are those that work without a dropped item.
    return std::ranges::any_of(
        std::array{Split, TimeSpeedOnlyOne, MergeAll, MergeAllGoldBlack, Hammer},
        [&](auto prop) { return battle->productPropManager()->propCheck(prop, otherProduct, tile, swap); });
}

// The dropped item takes the tile if that is free or its item can move. Whichever is left over slides back.
void ProductMergeManager::exChangeTile(const Ref<MapTile>& tile, const Ref<MapTile>& backTile, Product& otherProduct) {
    otherProduct.choose();
    // Starts as the dropped item itself: if the tile's item cannot move, it is the dropped one
    // that has to find another place.
    Ref<Product> leftOver = &otherProduct;
    if (tile->isEmpty() || tile->product->canDrag()) {
        // The tile's item leaves before the dropped one enters, so the two never share the tile.
        // On an empty tile leftOver becomes null and the method ends below.
        leftOver = tile->product;
        if (leftOver) leftOver->outTile();
        otherProduct.intoTile(tile, ProductIntoTileType::None);
    }
    if (!leftOver) return;

    // The tile where the drag began is preferred, and without one the nearest empty tile is used.
    // If there is none either, the item goes into the Desk state.
    if (const Ref<MapTile> room = backTile ? backTile : battle->mapSearchManager()->findNearestEmptyTile(tile)) {
        leftOver->intoTile(room, ProductIntoTileType::Move);
    } else {
        leftOver->changePutState(ProductPutState::Desk);
    }
}

void ProductMergeManager::unlockNeighborTile(const MapTile& tile) {
    for (const auto& neighbor : battle->mapSearchManager()->findNeighborCoverTile(tile)) {
        const ProductData& saved = *neighbor->product->data();
        if (saved.unlockLv == 0) neighbor->product->changeState(saved.box2state);
    }
    // The board's last cobweb may have gone: its lone boxes open now, as they would at the next start.
    battle->productSearchManager()->checkAloneBoxProducts();
}

void ProductMergeManager::mergeCreate(const Ref<MapTile>& tile, const Product& productParent, bool isMergeGoldBlack) {
    const GBattleConfig& rules = battle->config();
    if (rules.BuffVerify(MyItemType::BuffMergeDoubleProduct)) dropExtra(tile, productParent.id());
    if (productParent.cfg()->mergeCreate != 0 && rules.HasMergeCreate) {
        dropExtra(tile, ReplaceCollectActivityProduct(productParent.cfg()->mergeCreate));
    }
    // Leaves before the roll, so a full board costs neither a random draw nor a bubble that could
    // not be placed.
    if (!battle->mapSearchManager()->findNearestEmptyTile(tile)) return;

    const auto state = rollBubble(productParent, isMergeGoldBlack);
    const Ref<Product> bubble = state ? throwFrom(tile, productParent.id(), *state) : nullptr;
    if (!bubble) return;
    const ProductSearchManager& search = *battle->productSearchManager();
    LogEvent::ins().Bubble_Appear(*state == ProductState::BubbleAd, search.getBubbleCount(), productParent.id());
    BoardNews::raise(BoardNews::Kind::Lucky, bubble->tile()->position());

    // The order manager may name an item for the first bubble, which then brings a second. That
    // one is an ordinary bubble whatever the first was, hence the fixed false in its log.
    const std::optional<int> needed =
        rules.HasAddOrderBubble ? battle->orderManager()->isOrderNeedLine(*bubble) : std::nullopt;
    if (needed && throwFrom(tile, *needed, ProductState::Bubble)) {
        LogEvent::ins().Bubble_Appear(false, search.getBubbleCount(), productParent.id());
    }
}

// Nothing on a full board.
Ref<Product> ProductMergeManager::throwFrom(const Ref<MapTile>& tile, int id, ProductState state) {
    const Ref<MapTile> target = battle->mapSearchManager()->findNearestEmptyTile(tile);
    if (!target) return nullptr;
    return battle->productManager()->createOriginalMap(id, target, state, ProductIntoTileType::Jump, tile->position());
}

void ProductMergeManager::dropExtra(const Ref<MapTile>& tile, int id) {
    if (const Ref<Product> extra = throwFrom(tile, id, ProductState::Open)) {
        LogEvent::ins().Item_Drops(id, extra->cfg()->level, 1);
    }
}

std::optional<ProductState> ProductMergeManager::rollBubble(const Product& productParent, bool isMergeGoldBlack) const {
    // The count has to be reset before canOfferAdBubble compares it, or the ads of an earlier day
    // would count against this one.
    if (GTimeCycle::ins().getEverydayState("AdProductGotCountDay")) DB::Products().AdProductGotCountDay = 0;

    const auto state = ProductPropertyUtils::ins().getBubbleBorn(productParent);
    if (!state) return {};
    const bool isAd = state == ProductState::BubbleAd;
    // One ad bubble at a time: a second is dropped, not turned into an ordinary one. As this comes
    // before the gold-black case, such a merge also gets nothing here.
    if (isAd && battle->productSearchManager()->hasAdBubbleProduct()) return {};
    // Say an ordinary merge rolls BubbleAd and no ad bubble is out. If the day's count has reached
    // its maximum, the player gets a plain Bubble; if an ad can be offered, the state stays
    // BubbleAd.
    return isMergeGoldBlack || (isAd && !canOfferAdBubble()) ? ProductState::Bubble : state;
}

bool ProductMergeManager::canOfferAdBubble() const {
    const cf_const& constants = cf_const::values();
    // The limit is exclusive: with a maximum of 5, counts 0 to 4 pass and 5 does not.
    return constants.productCanAdPopControl && DB::Products().AdProductGotCountDay < constants.adProductMaxCountDay &&
           Ads::IsCanShowRewardAd(ADPlacementReward::AdItem);
}

int ProductMergeManager::ReplaceCollectActivityProduct(int oldProductId) {
    auto& ranking = CollectRankingActivityMgr::ins();
    const cfbt_product* cfg = DataCfg::GetProduct(oldProductId);
    if (ranking.IsActivityOpen() || !cfg) return oldProductId;
    const std::vector<int> reward = GUtils::strSplit2Int(cfg->itemReward, '|');
    if (reward.empty()) return oldProductId;
    // Only the first number of the reward is compared, as an item type: for "7|20" that is 7.
    return MyItemType{reward.front()} == ranking.GetCurrentCollectType() ? GlobalData::GOLD_1 : oldProductId;
}
