/*
 * Holds the registry of a board's items, and creates, finds and removes them through it. New items
 * run from `createOriginalMap` through `createOriginalBydata` to `create`, while saved ones come
 * in by `createRecover`; both end in the same registration. The searches go through
 * `productsWhere`, which passes over items marked destroyed, so an item flying to an order is out
 * of reach though still registered. `checkCommonData` brings the items shared between boards into
 * line with the common save.
 */
#include "board/items/ProductManager.h"

#include "board/bag/MyItemManager.h"
#include "board/grid/MapGenerateManager.h"
#include "board/grid/MapSearchManager.h"
#include "board/grid/MapTile.h"
#include "board/input/ProductMoveTrigger.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductRecommendManager.h"
#include "board/rules/ProductTagManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "board/views/ViewProduct.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "orders/OrderGenerateManager.h"
#include "orders/cards/OrderNeedProduct.h"
#include "platform/core/Lists.h"
#include "services/analytics/LogEvent.h"

namespace {

// A door is only worth having when there is a choice of boards behind it.
constexpr int boardsForDoor = 2;

// Says nothing for an unknown id or for an item that is no prop.
void reportProp(int id) {
    const cfbt_product* cfg = DataCfg::GetProduct(id);
    const ProductPropType prop = cfg ? cfg->getPropType() : ProductPropType::INVALID;
    if (prop != ProductPropType::INVALID) LogEvent::ins().Item_Get(enumName(prop), cfg->level, enumName(prop), 1);
}

bool isOpenDoor(const Product& product) {
    return product.id() == GlobalData::PRODUCT_DOOR && product.state() == ProductState::Open;
}

// A chest that was opened on another board must not come back full.
bool hasSameCharges(const ProductData& a, const ProductData& b) {
    // Items without generator records have no charges to compare, so they count as equal.
    if (a.pcDatas.empty() || b.pcDatas.empty()) return true;
    const ProductCreatorData &first = *a.pcDatas.front(), &second = *b.pcDatas.front();
    return first.shopCount == second.shopCount && first.isLock == second.isLock &&
           first.isUnlocking == second.isUnlocking;
}

}  // namespace

// Unlike `productsWhere`, this includes items already marked destroyed.
ProductManager::Products ProductManager::products() const {
    Products all;
    all.reserve(productsDic.size());
    for (const auto& entry : productsDic) all.push_back(entry.second);
    return all;
}

// The result is a list of its own that holds references, so callers may destroy or move items
// while they walk it. The test itself must leave the registry alone.
ProductManager::Products ProductManager::productsWhere(const std::function<bool(const Product&)>& test) const {
    Products found;
    for (const auto& [entityId, product] : productsDic) {
        if (!product->isDestroyed() && test(*product)) found.push_back(product);
    }
    return found;
}

ProductManager::Products ProductManager::readyProducts() const {
    return productsWhere(&Product::isOpenOnMap);
}

// Items on the desk or in the reissue bag do not count as owned, nor do those in a bubble or a
// box.
ProductManager::Products ProductManager::ownedProducts() const {
    return productsWhere([](const Product& product) {
        return product.state() == ProductState::Open &&
               (product.place() == ProductPutState::Map || product.place() == ProductPutState::Bag);
    });
}

ProductManager::Record ProductManager::GetProductData(int id, ProductState state, ProductPutState place) {
    const auto data = std::make_shared<ProductData>();
    data->id = id;
    data->state = state;
    data->pState = place;
    return data;
}

Ref<Product> ProductManager::create(const Record& data, const Ref<MapTile>& tile, bool isRecover) {
    // The number is used up even when the item cannot be made, so entity ids may have gaps but do
    // not repeat.
    const Ref<Product> product = Product::create(++EntityId, battle, data, tile, isRecover);
    if (!product) return nullptr;
    productsDic.emplace(product->entityId(), product);
    if (product->state() == ProductState::Open) DB::Battle().addUnlockProduct(product->id());
    return product;
}

Ref<Product> ProductManager::createRecover(const Record& data, const Ref<MapTile>& tile, bool isBoardStart) {
    const Ref<Product> product = create(data, tile, isBoardStart);
    if (!product) {
        // At the start of a board, a record that yields no item is handed to the save robot. Later
        // calls, such as those from `checkCommonData`, just skip it.
        if (isBoardStart) battle->battleDataSaveRobot()->addCacheNoConfigProducts(data);
        return nullptr;
    }
    // A shared generator that is only carried through a side board must not make its customers ask for its lines.
    const bool opensLines = product->state() == ProductState::Open && (battle->isMain() || !isShared(*product));
    if (opensLines && DB::Products().addCreateLines(battle->battleType(), data->id) > 0) {
        EEvent::ins().Emit(EEventName::CreatorRefreshPopData, battle->battleType());
    }
    return product;
}

// For items that are new to the board: unlike `createRecover`, it may also place an order for a
// line just opened, and it has the recommendations worked out anew.
Ref<Product> ProductManager::createOriginalBydata(const Record& data, const Ref<MapTile>& tile) {
    const Ref<Product> product = create(data, tile, false);
    if (!product) return nullptr;
    // A generator still in a bubble or a box opens no lines here.
    if (product->state() == ProductState::Open && !product->cfg()->creatorIDs.empty()) openLinesOf(*product);
    if (product->state() == ProductState::BubbleAd) LogEvent::ins().Item_Ads();
    battle->productRecommendManager()->resetState();
    return product;
}

void ProductManager::openLinesOf(const Product& generator) {
    // A positive result is the line just added, which gets an order at once; otherwise there is
    // nothing to announce.
    if (const int line = DB::Products().addCreateLines(battle->battleType(), generator.id()); line > 0) {
        battle->orderGenerateManager()->tryInsertNewLineOrder(line);
        EEvent::ins().Emit(EEventName::CreatorRefreshPopData, battle->battleType());
    }
    if (battle->isTower()) battle->addNewMapCreater(generator.id());
}

Ref<Product> ProductManager::createOriginalRecover(int id, const Ref<MapTile>& tile, ProductState state,
                                                   ProductPutState place) {
    return createOriginalBydata(GetProductData(id, state, place), tile);
}

Ref<Product> ProductManager::createOriginalMap(int id, const Ref<MapTile>& tile, ProductState state,
                                               ProductIntoTileType type, Vec2 from) {
    reportProp(id);
    const Ref<Product> product = createOriginalRecover(id, tile, state, ProductPutState::Map);
    // The item already belongs to its tile; only its view starts at `from` and travels there. With
    // `None`, or without a tile, `from` is ignored.
    if (product && product->tile() && type != ProductIntoTileType::None) {
        product->setProductIntoTileType(type);
        product->setPos(from);
    }
    return product;
}

Ref<Product> ProductManager::createOriginalMapOnEmptyTile(int id) {
    if (const Ref<MapTile> tile = battle->mapSearchManager()->findRandomEmptyTile()) {
        return createOriginalMap(id, tile, ProductState::Open, ProductIntoTileType::Move);
    }
    // Null does not mean that the item is lost: with no free tile it goes to the desk, so callers
    // must not create it again.
    sendToDesk(id);
    return nullptr;
}

void ProductManager::sendToDesk(int id) {
    DB::Products().addDeskCache(battle->battleType(), id);
    battle->mapGenerateManager()->checkDeskCache();
}

void ProductManager::removeProduct(Product& product, bool needRecycle) {
    // Ends the drag first, or it would go on moving an item that is no longer on the board.
    if (product.trigger()->isDraging()) ProductMoveTrigger::cancelDrag();
    product.outTile();
    battle->productTagManager()->tagRemove(product.id(), product.entityId());
    // Only the call that really removes the entry resets the recommendations, so a second call for
    // the same item does not repeat it.
    if (productsDic.erase(product.entityId()) > 0) battle->productRecommendManager()->resetState();
    // Without recycling, the node lives on for a last flight and a later call has to destroy it.
    if (!needRecycle) return;
    product.node()->destroy();
    battle->battleDataSaveRobot()->willSaveData();
}

bool ProductManager::canPutBag(BagType kind) {
    if (!battle->config().HasBag) return false;
    const Bags bags = getBagsProducts();
    // A free common slot takes either kind; a creator slot is open to generators only. With the
    // common slots full and one creator slot free, a generator still fits and an ordinary item
    // does not.
    if (std::ssize(bags.common) < MyItemManager::getBagSlotNow(BagType::Common)) return true;
    return kind != BagType::Common && std::ssize(bags.creators) < MyItemManager::getBagSlotNow(BagType::Creator);
}

// More than a query: items for which the bag has no slot are thrown out to the map, or to the desk
// if the map is full. Hence the count in `canPutBag` can move items too.
ProductManager::Bags ProductManager::getBagsProducts() {
    const int commonSlots = MyItemManager::getBagSlotNow(BagType::Common);
    const int creatorSlots = MyItemManager::getBagSlotNow(BagType::Creator);
    // Bagged items that do not belong to this kind of board take no slot here and are left where
    // they are.
    const auto isInBag = [this](const Product& product) {
        return product.place() == ProductPutState::Bag &&
               product.cfg()->energyBoxIsBelong(battle->battlePropertyType());
    };

    Bags bags;
    for (const auto& product : productsWhere(isInBag)) {
        // Generators fill their own slots first and then compete for the common ones. With 1
        // creator slot and 2 common slots, the first of four generators takes the creator slot,
        // the next two the common ones, and the fourth leaves the bag.
        if (!product->cfg()->creatorIDs.empty() && std::ssize(bags.creators) < creatorSlots) {
            bags.creators.push_back(product);
        } else if (std::ssize(bags.common) < commonSlots) {
            bags.common.push_back(product);
        } else {
            product->changePutState(ProductPutState::Map, true);
        }
    }
    return bags;
}

ProductManager::Products ProductManager::getBagReissueProducts() const {
    return productsWhere([](const Product& product) { return product.place() == ProductPutState::BagReissue; });
}

OrderedMap<int, std::vector<int>> ProductManager::GroupCreatorsByProductLine() const {
    OrderedMap<int, std::vector<int>> lines;
    for (const auto& product : ownedProducts()) {
        // Ids are repeated for each item owned, so the size of a group is the number of generators
        // and not of different ones.
        if (product->hasCreator()) lines.getOrAdd(product->cfg()->productLineID).push_back(product->id());
    }
    return lines;
}

// Counts the owned generators of the line that `id` belongs to; the item itself need not be owned,
// and an unknown id gives 0.
int ProductManager::GetCurrentLineProductCount(int id) const {
    const cfbt_product* cfg = DataCfg::GetProduct(id);
    return cfg ? static_cast<int>(GroupCreatorsByProductLine().valueOr(cfg->productLineID).size()) : 0;
}

int ProductManager::GetProductCount(int id) const {
    return static_cast<int>(std::ranges::count(ownedProducts(), id, &Product::id));
}

Ref<Product> ProductManager::GetProduct(int id) const {
    const Products owned = ownedProducts();
    const auto found = std::ranges::find(owned, id, &Product::id);
    return found == owned.end() ? nullptr : *found;
}

void ProductManager::refreshOrderTags() {
    for (const auto& product : readyProducts()) product->view()->checkOrderTag();
}

// All or nothing: the items are picked first, and none is touched unless the whole order can be
// met. For ids 5, 5 and 7 with a single 5 and a 7 on the board, one 5 is left over and the answer
// is false.
bool ProductManager::removeOrderProducts(std::vector<int> ids, OrderedMap<int, std::vector<Ref<Node>>> slots,
                                         Callback<> endCall) {
    Products taken;
    for (const auto& product : readyProducts()) {
        const auto wanted = std::ranges::find(ids, product->id());
        if (wanted == ids.end()) continue;
        // Crosses off one entry only, so an id listed twice needs two items.
        ids.erase(wanted);
        taken.push_back(product);
    }
    if (!ids.empty()) return false;
    // An order that needs nothing has no flight to end it, so the callback comes after the time a
    // flight would take.
    if (taken.empty()) GTimer::ins().addDelay(endCall, handInSeconds, "order handed in");

    for (const auto& product : taken) {
        std::vector<Ref<Node>>& left = slots.getOrAdd(product->id());
        // Each item of the same id takes the next slot; once the slots run out, the target is the
        // origin.
        const Vec2 target = left.empty() ? Vec2(0) : left.front()->worldPosition();
        if (!left.empty()) left.erase(left.begin());
        // The flights start together and last equally long, so one callback, on the last item, is
        // enough for all.
        flyAway(*product, target, product == taken.back() ? endCall : nullptr);
    }
    return true;
}

// Hands in whatever fits, where `removeOrderProducts` insists on the whole order. Each item serves
// one need at most, and the needs that were met are returned.
std::vector<Ref<OrderNeedProduct>> ProductManager::removeOrderProductsByStep(std::vector<Ref<OrderNeedProduct>> needs,
                                                                             Callback<> endCall) {
    std::vector<Ref<OrderNeedProduct>> matched;
    std::vector<std::pair<Ref<Product>, Vec2>> taken;
    for (const auto& product : readyProducts()) {
        // Searches from the last need to the first. `erase` invalidates the iterator, so the loop
        // must be left straight after it.
        for (auto need = needs.end(); need != needs.begin();) {
            const std::optional<Vec2> target = (*--need)->getPos(product->id());
            if (!target) continue;
            taken.emplace_back(product, *target);
            matched.push_back(*need);
            needs.erase(need);
            break;
        }
    }
    for (const auto& [product, target] : taken)
        flyAway(*product, target, product == taken.back().first ? endCall : nullptr);
    return matched;
}

// The item stays in the registry, and so in the save, until it has arrived and the order is paid.
void ProductManager::flyAway(Product& product, Vec2 target, Callback<> onArrived) {
    if (product.trigger()->isDraging()) ProductMoveTrigger::cancelDrag();
    // From here on the searches pass over the item, so it cannot be handed in a second time during
    // its flight.
    product.markDestroyed();
    product.startMove();
    product.view()->setRaycastTarget(false);
    const auto arrive = [&product, onArrived] {
        // The item goes first, so the callback finds the board without it.
        product.destroy();
        onArrived();
    };
    tween::moveWorld(product.node(), target, handInSeconds).ease(Ease::OutSine).onComplete({&product, arrive});
}

// The task pays for them in the same frame, so the board is written at once.
bool ProductManager::removeTaskEventProducts(int id, int count) {
    bool tookAny = false;
    // The list is a snapshot, which allows `destroy` inside the loop. With a count of 2 and three
    // such items, two are taken and the tile of the third checks its order again.
    for (const auto& product : readyProducts()) {
        if (product->id() != id) continue;
        if (count > 0) {
            product->destroy();
            --count;
            tookAny = true;
        } else if (product->tile()) {
            product->tile()->checkOrder();
        }
    }
    if (tookAny) battle->battleDataSaveRobot()->save();
    return count == 0;
}

bool ProductManager::tryUnlockLvProduct() {
    // Taken before anything is unlocked, so it lists only the doors that were open already.
    const Products doors = productsWhere(isOpenDoor);
    bool hasDoor = !doors.empty();

    const int level = DB::User().Level;
    // An `unlockLv` of 0 means that no level opens the box. At level 7, boxes marked 1 to 7 open
    // now.
    const Products reached = productsWhere([level](const Product& product) {
        return product.state() == ProductState::Box && product.data()->unlockLv >= 1 &&
               product.data()->unlockLv <= level;
    });
    for (const auto& product : reached) {
        product->changeState(product->data()->box2state);
        // Cleared so that the level counts once, even if the item should be in a box again.
        product->data()->unlockLv = 0;
        if (product->id() != GlobalData::PRODUCT_DOOR) continue;
        // A board keeps one door. If none was open and two boxed doors are reached together, the
        // first stays and sets `hasDoor`, and the second becomes a gold box.
        if (std::exchange(hasDoor, true)) product->changeToOther(GlobalData::GOLD_BOX_1);
    }

    // Removes surplus doors from the back and keeps the first: of three, `doors[2]` and `doors[1]`
    // go. With one or none, the loop does not run.
    for (size_t extra = doors.size(); extra > 1; --extra) doors[extra - 1]->destroy();
    if (!hasDoor && DB::BattleArea().Datas.Count() >= boardsForDoor) addDoor();
    battle->mapGenerateManager()->checkLevelCompensate();
    // Tells whether a level opened something; a door added above does not count.
    return !reached.empty();
}

void ProductManager::addDoor() {
    const Ref<MapTile> tile = battle->mapSearchManager()->findRandomEmptyTile();
    if (!tile) return sendToDesk(GlobalData::PRODUCT_DOOR);
    if (!battle->isTower()) createOriginalMap(GlobalData::PRODUCT_DOOR, tile);
}

bool ProductManager::isShared(const Product& product) {
    // An item on the map belongs to its board alone, whatever its type.
    return product.place() != ProductPutState::Map && product.cfg()->battleType < BattleType::battle;
}

void ProductManager::checkCommonData() {
    // Shared items that this board has gained since its last save would look like ones used up elsewhere.
    if (battle->battleDataSaveRobot()->isDirty()) battle->battleDataSaveRobot()->save();
    // A working copy of the list: each record that finds its item is struck off, and what remains
    // is what this board lacks.
    ProductDataList unmatched = DB::Products().getCommonDatas();

    const Products shared = productsWhere(isShared);
    for (auto entry = shared.rbegin(); entry != shared.rend(); ++entry) {
        Product& product = **entry;
        // Place and charges must agree as well as the id, so an item moved or used on another
        // board is removed here and made again from its record.
        const auto match = std::find_if(unmatched.rbegin(), unmatched.rend(), [&](const auto& saved) {
            return saved->id == product.id() && saved->pState == product.place() &&
                   hasSameCharges(*saved, *product.data());
        });
        if (match != unmatched.rend()) {
            // Turns the reverse iterator into a forward one to the same element; `match.base()`
            // alone would point one past it. Striking the record off also makes duplicates count:
            // with two equal items here and one saved, the second to be compared is removed.
            unmatched.erase(std::next(match).base());
            continue;
        }
        Log::debug("{}, common del : {}", battle->battleType(), product.id());
        battle->desk().remove(product, true);
        product.destroy();
    }

    for (const auto& saved : unmatched) {
        Log::debug("{}, common add : {}", battle->battleType(), saved->id);
        // Not a board start, so the item catches up on no time away. It gets no tile, since shared
        // items lie off the map.
        createRecover(saved, nullptr, false);
    }
    // Comes last, when this board's shared items have been brought into line with the common
    // records.
    DB::Products().setCommonHolder(battle->battleType());
}
