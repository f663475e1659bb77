/*
 * Ties a saved record, a config row and a view into one item of a board. create fills the fields
 * and calls init, which builds what depends on the id and runs again when changeToOther swaps that
 * id. State and place live in the record itself, and markDirty or saveBoard asks for the board to
 * be written. A tap runs from click through doubleClick to a reward, a prop or a generator, and an
 * item leaves by destroy or, once collected, by withdraw.
 */
#include "board/items/Product.h"

#include "activities/pass/BasePass.h"
#include "board/generators/ProductCreator.h"
#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/input/ProductMoveTrigger.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/live/GBattleEnum.h"
#include "board/rules/BoardNews.h"
#include "board/rules/ProductMergeManager.h"
#include "board/rules/ProductPropManager.h"
#include "board/rules/ProductSearchManager.h"
#include "board/rules/ProductTagManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "board/views/ViewProduct.h"
#include "board/views/ViewProductOperate.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Battle.h"
#include "data/player/User.h"
#include "data/records/ProductData.h"
#include "economy/ads/Ads.h"
#include "enums/ADPlacement.h"
#include "enums/TeacherType.h"
#include "framework/containers/StateMachine.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "orders/OrderGenerateManager.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "services/analytics/CrashReportBridge.h"
#include "shell/GameManager.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(Product);

namespace {

constexpr float maxOrderDelay = 0.05f;
constexpr float uncoverDelay = 0.01f;

}  // namespace

Product::Product() = default;
Product::~Product() = default;

// The answer is null for an id without a config row and for an item whose setup throws, so callers
// must check it.
Ref<Product> Product::create(int entityId, const Ref<GBattle>& battle, std::shared_ptr<ProductData> data,
                             const Ref<MapTile>& tile, bool isRecover) {
    const cfbt_product* cfg = DataCfg::GetProduct(data->id);
    if (!cfg) {
        Log::error("ProductTile create no this product: {}", data->id);
        return nullptr;
    }
    const cfbt_productGoldBlack* card = DataCfg::cfbt_productGoldBlacks().find(data->id);
    const Ref<Product> product = battle->getProductObject(*cfg, card != nullptr)->get<Product>();
    product->setHolder(battle);
    product->entity = entityId;
    product->goldBlack = card != nullptr;
    product->goldBlackRow = card;
    product->row = cfg;
    product->saved = std::move(data);
    product->nextTile = tile;
    product->recovered = isRecover;

    try {
        // init reads the row and the record, so the fields above have to be set before it.
        product->init();
    } catch (const std::exception& problem) {
        const std::string report = fmt::format("Product init error id: {}, error msg: {}", cfg->id, problem.what());
        Log::error(report);
        CrashReportBridge::LogException(report);
        product->Product::destroy();
        return nullptr;
    }
    // The time away is caught up once, however often the generators are set up anew.
    product->recovered = false;
    return product;
}

void Product::init() {
    // A state or place that the enum does not name stops the setup here, before anything is built
    // on it.
    if (!isNamed(state()) || !isNamed(place())) checked::fail("its record is damaged");
    const CfgProductUtils::MergeInfo line = CfgProductUtils::getMergeInfo(*row);
    inLine.mergeId = line.mergeId;
    inLine.selfPercent = line.selfPercent;
    inLine.mergePercent = line.mergePercent;
    inLine.maxLevel = line.maxLevel;

    destroyed = false;
    itemView->init();
    if (!row->creatorIDs.empty() || isBubble()) itemView->addClock();
    initCreators();
    initPlaces();
    changePutState(place(), true);
    // Applies the state that the record already has: the view is refreshed, but changeState
    // returns before it marks anything for saving.
    changeState(state());
    if (isBubble()) initBubble();

    if (!isLastOfLine()) return;
    GTimer::ins().addDelay({this, &Product::offerMaxProductOrder}, maxOrderDelay, "tryMaxProductOrder");
    openIfLastCobweb();
}

void Product::offerMaxProductOrder() {
    if (battle->orderGenerateManager()->tryMaxProductOrder(this)) itemView->checkOrderTag();
}

// Nothing could ever merge it free.
void Product::openIfLastCobweb() {
    if (state() != ProductState::Cobweb || !isLastOfLine()) return;
    changeState(ProductState::Open);
    const auto uncover = [this] {
        // onTile is read when the timer fires, not when it is set: an item without a tile by then
        // leads to the check of lone boxes instead.
        if (onTile) return battle->productMergeManager()->unlockNeighborTile(*onTile);
        battle->productSearchManager()->checkAloneBoxProducts();
    };
    GTimer::ins().addDelay({this, uncover}, uncoverDelay, "max web unlockNeighborTile");
}

void Product::destroy() {
    // Set first, so that canDrag and takesTaps refuse the item from here on.
    destroyed = true;
    // A collected item may still be flying when its board ends.
    if (!battle) return self().destroy();
    battle->desk().remove(*this, false);
    battle->productManager()->removeProduct(*this, true);
    stopTravel();
}

// Whatever the item is worth is granted in this frame, so the board is written with it: a crash during the flight
// must neither give the item back nor lose what it paid.
void Product::withdraw() {
    destroyed = true;
    battle->productManager()->removeProduct(*this, false);
    // The removal must stand before this, or the written board would still hold the item.
    saveBoard();
    stopTravel();
    itemView->moveUnder(battle->rootTrans());
    itemView->setRaycastTarget(false);
    itemView->setMaxItemEff(false);
}

void Product::changeToOther(int id, const Ref<MapTile>& tileOther) {
    const cfbt_product* other = DataCfg::GetProduct(id);
    if (!other) return;
    nextTile = tileOther ? tileOther : onTile;
    // The tag goes by the old id, so it has to be removed before the id changes. An unknown new id
    // has already returned with nothing touched.
    battle->productTagManager()->tagRemove(saved->id, entity);
    DB::Battle().addUnlockProduct(id);
    saved->id = id;
    row = other;
    init();
    markDirty();
}

void Product::changeState(ProductState newState) {
    // Going from Cobweb to Open leaves lastState at Cobweb, marks the board and unlocks the id.
    // Setting Open on an open item only refreshes the views, as the comparison below ends the
    // method.
    lastState = std::exchange(saved->state, newState);
    itemView->changeState(newState);
    battle->viewProductOperate()->productRefresh(*this);
    if (newState == lastState) return;

    markDirty();
    if (!isBubble()) stopBubble();
    if (newState != ProductState::Open) return;
    DB::Battle().addUnlockProduct(id());
    TeacherManager::ins().checkProduct(this);
    TeacherManager::ins().checkProductAll(this);
}

void Product::markDirty() const {
    battle->battleDataSaveRobot()->willSaveData();
}

void Product::saveBoard() const {
    battle->battleDataSaveRobot()->save();
}

int Product::id() const {
    return saved->id;
}

ProductState Product::state() const {
    return saved->state;
}

ProductPutState Product::place() const {
    return saved->pState;
}

bool Product::isBubble() const {
    return GBattleEnum::isBubbleBehaviorType(state());
}

ProductPropType Product::getPropType() const {
    return row->getPropType();
}

Vec2 Product::position() const {
    return self().worldPosition();
}

void Product::setPos(Vec2 position) const {
    self().setWorldPosition(position);
}

bool Product::canDrag() const {
    return !destroyed && !isCollecting && place() == ProductPutState::Map &&
           (state() == ProductState::Open || isBubble());
}

// A timed chest merges until it has opened.
bool Product::canMerge() const {
    return !hasCreator() || !row->isNeedUnlockBox() || isBoxLock() || isBoxUnlocking();
}

float Product::getRemainTime() const {
    // A bubble's time stands alone. Otherwise the times of the makers add up: 30 and 45 give 75.
    if (getBubbleRemainTime() > 0) return getBubbleRemainTime();
    float total = 0;
    for (const auto& creator : makers) total += creator->getRemainTime();
    return total;
}

ButtonType Product::getShowButtonType() const {
    // The order is the priority. A locked box offers its unlocking before any timer is looked at,
    // and an item with time left is not offered for sale, even when speedUpButton answers none.
    if (state() == ProductState::Box || state() == ProductState::Cobweb) return ButtonType::none;
    if (isBoxLock()) return ButtonType::unlockBox;
    if (state() == ProductState::Bubble) return ButtonType::unlockBubble;
    if (state() == ProductState::BubbleAd) return ButtonType::ad;
    if (getRemainTime() > 0) return speedUpButton();
    return canSell() ? ButtonType::sell : ButtonType::none;
}

bool Product::canSell() const {
    if (getPropType() == ProductPropType::Door) return false;
    const int level = DB::User().Level;
    // An item with no creators, now or later, depends on the level alone; the others have a level
    // of their own and are also refused on gold-black and tower boards.
    if (row->willCreatorIDs.empty() && row->creatorIDs.empty())
        return level >= cf_const::values().productSellUnlockLevel;
    return !battle->isGoldBlack() && !battle->isTower() && level >= cf_const::values().productCreatorSellUnlockLevel;
}

ButtonType Product::speedUpButton() const {
    for (const auto& creator : makers) {
        // One maker with charges left, or short of materials, is enough for no button: with
        // shopCount 0 and 2, neither unlocking, the second one decides.
        const bool hasCharges = !creator->data->isUnlocking && creator->data->shopCount > 0;
        if (hasCharges || creator->lacksMaterials()) return ButtonType::none;
    }
    const bool offersAd = saved->adCount >= 1 && cf_const::values().productCanAdSpeedControl &&
                          Ads::IsCanShowRewardAd(ADPlacementReward::Ad10Minute);
    return offersAd ? ButtonType::speedAndAd : ButtonType::TimeSpeed;
}

void Product::click() {
    if (!takesTaps()) return;
    // Read before choose, which makes this item the selected one; otherwise a first tap would also
    // count as a second.
    const bool wasSelected = battle->mapManager()->isChooseProduct(*this);
    wasSelected ? battle->viewProductOperate()->show(this) : choose();
    // Asked on a first tap too, and a true answer ends the tap.
    if (battle->productPropManager()->propCheck(ProductPropType::Door, *this)) return;
    if (wasSelected) doubleClick();
}

bool Product::takesTaps() const {
    return !destroyed && !isCollecting && !ProductMoveTrigger::HasOneOperation() && place() == ProductPutState::Map;
}

void Product::doubleClick() {
    if (state() == ProductState::Box || state() == ProductState::BubbleAd) return;
    if (state() == ProductState::Cobweb) return BoardNews::raise(BoardNews::Kind::Locked, position());
    // A reward on the item comes before its props and its generator, and the first prop that
    // answers true ends the tap.
    if (!row->itemReward.empty()) return itemsClickGot();

    for (const auto prop : {ProductPropType::TimeSpeed, ProductPropType::Lollipop, ProductPropType::OrderByStep}) {
        if (battle->productPropManager()->propCheck(prop, *this)) return;
    }
    if (hasCreator()) popProduct();
}

void Product::choose() {
    battle->mapManager()->addChooseProduct(*this);
    if (state() == ProductState::Cobweb) BoardNews::raise(BoardNews::Kind::Locked, position());
}

void Product::unChoose() {
    battle->mapManager()->removeChooseProduct(*this);
}

void Product::itemsClickGot() {
    const std::vector<int> reward = GUtils::strSplit2Int(row->itemReward, '|');
    // A reward written as 3|20 gives kind 3 and count 20. With fewer than two numbers, or a kind
    // that the enum does not name, the item stays on its tile.
    if (reward.size() < 2 || !isNamed(MyItemType{reward[0]})) return;
    const MyItemType kind{reward[0]};
    const int count = reward[1];

    if (battle->battlePropertyType() == BattlePropertyType::Time &&
        kind == CollectRankingActivityMgr::ins().GetCurrentCollectType()) {
        // On this path the count goes to the ranking, and changeItem is not called.
        return collectForRanking(count);
    }
    // Gems are granted by the server. Until it has agreed, the item stays on its tile.
    isCollecting = true;
    // isCollecting blocks taps and drags meanwhile, so a second tap cannot ask again. The last
    // callback clears it, while the first leads to withdraw. Kind and count are captured by copy,
    // as the answer may come after this method has returned.
    DB::User().changeItem(kind, count, "ClickItem", {this, [this, kind, count] { collectToTopBar(kind, count); }},
                          false, {this, [this] { isCollecting = false; }});
}

void Product::collectForRanking(int count) {
    withdraw();
    CollectRankingActivityMgr::ins().SetFinishCount(count, false);
    BoardNews::raiseFor(BoardNews::Kind::CollectedForRanking, *this, count);
}

void Product::collectToTopBar(MyItemType kind, int count) {
    // The amount is already granted when this runs; the flight to the top bar only shows it.
    withdraw();
    flyToTopBar(kind, count);
    BoardNews::raise(BoardNews::Kind::Collected, {}, kind);
    TeacherManager::ins().finishSpecial(TeacherType::Special_Product_Items_click);
    BasePass::AddExp(PassExpType::Item, battle->battleType(), count, kind);
}

void Product::flyToTopBar(MyItemType kind, int count) {
    BoardNews::raise(BoardNews::Kind::Gained, position(), kind, count);
    // The Ref holds on to the item for its flight, after withdraw has taken it out of the product
    // manager.
    BoardNews::raise(
        {.kind = BoardNews::Kind::FliesToTopBar, .item = kind, .count = count, .product = Ref(this), .board = battle});
}
