// How an item moves between tiles, and between the map, the bags and the desk.

#include "board/grid/MapSearchManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/BoardNews.h"
#include "board/rules/ProductRecommendManager.h"
#include "board/views/ViewProduct.h"
#include "config/rows/ProductRows.h"
#include "data/records/ProductData.h"
#include "enums/TeacherType.h"
#include "framework/containers/StateMachine.h"
#include "framework/time/GTimer.h"
#include "platform/ui/Button.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"

namespace {

constexpr float slideSeconds = 0.2f;
constexpr float jumpSeconds = 0.5f;
constexpr float flightSeconds = 0.5f;
// Keeps the words clear of the screen's edge, where the desk stands.
constexpr Vec2 besideDesk{0.6f, 0};

// Supplies empty Execute and Exit, so each place below overrides only the steps it needs.
template <ProductPutState place>
class PutState : public BaseState<Product, ProductPutState> {
public:
    ProductPutState getState() const override { return place; }
    void Execute(Product&) override {}
    void Exit(Product&) override {}
};

bool belongsOnItsBoard(const Product& product) {
    return product.cfg()->energyBoxIsBelong(product.battle->battlePropertyType());
}

// A stowed item takes no touches where it lies and is always Open. An item that is Open already
// skips the state change.
void stow(Product& product) {
    product.view()->setRaycastTarget(false);
    if (product.state() != ProductState::Open) product.changeState(ProductState::Open);
}

// The tile is given up first, which also stops any flight, so that no tween goes on moving the
// view once it hangs under the bag's node.
void enterBag(Product& product) {
    product.outTile();
    product.putToBagTmp();
    stow(product);
}

class PutStateMap final : public PutState<ProductPutState::Map> {
    bool Check(Product& product) override {
        // The wanted tile is taken when it is the item's own or empty; otherwise any random empty
        // tile will do. `hadTile` records that a tile was asked for, even if another is used in
        // the end. With no tile at all the move is refused, and the news of a full board is raised
        // only when no tile had been asked for.
        const Ref<MapTile> wanted = product.startTile();
        const bool isFree = wanted && (wanted == product.tile() || wanted->isEmpty());
        hadTile = static_cast<bool>(wanted);
        newTile = isFree ? wanted : product.battle->mapSearchManager()->findRandomEmptyTile();
        if (!newTile && !hadTile) {
            BoardNews::raise(BoardNews::Kind::BoardFull,
                             product.position() + (product.place() == ProductPutState::Desk ? besideDesk : Vec2(0)));
        }
        return static_cast<bool>(newTile);
    }

    void Enter(Product& product) override {
        // The wish counts for one move only; left in place, it would steer the next entry to an
        // old tile.
        product.setStartTile(nullptr);
        product.view()->setActive(true);
        product.view()->setRaycastTarget(true);
        // Nobody named a tile, so the item flies there from where its view is now. Coming out of
        // either bag it flies on the top layer. `flyToTile` runs the tutorial checks itself, on
        // arrival.
        if (!hadTile) {
            const ProductPutState from = fsm->GetPreviousEnumState();
            return product.flyToTile(newTile, from == ProductPutState::Bag || from == ProductPutState::BagReissue);
        }
        product.intoTile(newTile, ProductIntoTileType::None);
        TeacherManager::ins().checkProduct(&product);
        // Its partners may be created later in the same frame.
        GTimer::ins().addFrameDelay({&product, [&product] { TeacherManager::ins().checkProductAll(&product); }}, 1,
                                    "checkProductAll");
    }

    void Exit(Product& product) override {
        product.setStartTile(nullptr);
        product.battle->productRecommendManager()->resetState();
    }

    // Both carry the outcome of Check over to Enter, so they are valid only for the change under
    // way.
    Ref<MapTile> newTile;
    bool hadTile = false;
};

class PutStateBag final : public PutState<ProductPutState::Bag> {
    bool Check(Product& product) override {
        const GBattle& battle = *product.battle;
        if (!battle.config().HasBag) return false;
        // An item that has creator ids of its own goes by the room for generators, any other by
        // the common room.
        const BagType kind = product.cfg()->creatorIDs.empty() ? BagType::Common : BagType::Creator;
        // Room matters only while the board asks for the check; without it the item goes in
        // however full the bag is.
        if (!battle.isCheckCanPutBag() || battle.productManager()->canPutBag(kind)) return true;
        TeacherManager::ins().finishSpecial(TeacherType::Special_MoveBag);
        return false;
    }

    void Enter(Product& product) override { enterBag(product); }
    void Exit(Product& product) override { LogEvent::ins().BackPack_Out(product.id()); }
};

// Has no room check of its own, unlike the ordinary bag.
class PutStateBagReissue final : public PutState<ProductPutState::BagReissue> {
    void Enter(Product& product) override { enterBag(product); }
};

class PutStateDesk final : public PutState<ProductPutState::Desk> {
    void Enter(Product& product) override {
        product.outTile();
        product.setStartTile(nullptr);
        // An item of another kind of board is kept but hidden, and never joins the visible desk.
        if (!belongsOnItsBoard(product)) return product.putFilterHide();
        product.battle->desk().add(product);
        stow(product);
    }

    void Exit(Product& product) override { product.battle->desk().remove(product, false); }
};

}  // namespace

void Product::initPlaces() {
    fsmPut = std::make_unique<StateMachine<Product, ProductPutState>>(*this);
    fsmPut->registerState(std::make_unique<PutStateMap>(), ProductPutState::Map);
    fsmPut->registerState(std::make_unique<PutStateBag>(), ProductPutState::Bag);
    fsmPut->registerState(std::make_unique<PutStateDesk>(), ProductPutState::Desk);
    fsmPut->registerState(std::make_unique<PutStateBagReissue>(), ProductPutState::BagReissue);
    // The saved place and the view follow the state machine through this listener, so code that
    // changes the place need not update them.
    fsmPut->onSatateChange.add({this, [this](auto&) { changePutStateEnd(); }});
}

// Tries the wanted place and, if it is refused and `canAutoChanged` allows, falls back. From a
// refused bag the item goes to the map if there is an empty tile, else to the desk; from any other
// refused place it goes straight to the desk. So with a full bag and one free tile, `autoOutToMap`
// is true and the item lands on the map. The two flags describe the latest call only.
bool Product::changePutState(ProductPutState newPlace, bool canAutoChanged) {
    autoOutToMap = autoOutToDesk = false;
    if (fsmPut->changeState(newPlace)) return true;
    if (!canAutoChanged) return false;

    if (newPlace == ProductPutState::Bag) {
        Log::debug("{}, can't put bag:{}", battle->battleType(), id());
        LogEvent::ins().BackPack_Out(id());
        nextTile = battle->mapSearchManager()->findRandomEmptyTile();
        autoOutToMap = static_cast<bool>(nextTile);
    }
    autoOutToDesk = !autoOutToMap;
    return fsmPut->changeState(autoOutToMap ? ProductPutState::Map : ProductPutState::Desk);
}

void Product::changePutStateEnd() {
    // The record still holds the former place here, so one exchange both reads it and stores the
    // new one. Only the way from desk to map sets up the creators again.
    const ProductPutState from = std::exchange(saved->pState, fsmPut->GetCurrentEnumState());
    if (from == ProductPutState::Desk && place() == ProductPutState::Map) initCreators();
    itemView->changePutState();
    markDirty();
}

void Product::putFilterHide() {
    itemView->moveUnder(battle->filterHideTrans());
    itemView->setActive(false);
}

// An item that does not belong on this board is hidden instead, yet the tutorial step and the news
// follow in both cases.
void Product::putToBagTmp() {
    if (belongsOnItsBoard(*this)) {
        itemView->moveUnder(battle->bagHideTrans());
    } else {
        putFilterHide();
    }
    TeacherManager::ins().finishSpecial(TeacherType::Special_MoveBag);
    BoardNews::raiseFor(BoardNews::Kind::PutInBag, *this);
    markDirty();
}

void Product::intoTile(const Ref<MapTile>& newTile, ProductIntoTileType type) {
    // Already on that tile: it keeps its place there and only settles at the centre.
    if (onTile == newTile) {
        stopTravel();
        return land();
    }
    // The old tile must be emptied before `setTileParent` overwrites `onTile`, or it would go on
    // holding the item.
    if (onTile) outTile();
    setTileParent(newTile);
    productIntoTileType = type;
    if (type == ProductIntoTileType::None) self().setLocalPosition({0, 0});
    // A frame later, so that its creator can still say how it arrives and from where.
    GTimer::ins().addFrameDelay({this, &Product::playEntry}, 1, "product deleyTileAction");
}

// Needs a real tile, and leaves the former one alone: callers see to it that the item has given
// that up.
void Product::setTileParent(const Ref<MapTile>& newTile) {
    stopTravel();
    onTile = newTile;
    saved->row = onTile->row;
    saved->col = onTile->col;
    onTile->addProduct(*this);
    itemView->moveUnder(onTile->node());
    markDirty();
    openIfLastCobweb();
}

// Works without a tile too. Travel has to stop here, because `land` uses `onTile`, which is now
// null.
void Product::outTile() {
    if (onTile) onTile->popProduct();
    onTile = nullptr;
    stopTravel();
    unChoose();
}

void Product::startMove() {
    outTile();
    itemView->moveUnder(battle->rootTrans());
}

void Product::playEntry() {
    if (productIntoTileType == ProductIntoTileType::None) return land();
    itemView->SetLayerTop(false);
    if (productIntoTileType == ProductIntoTileType::Move) {
        travel = tween::moveLocal(node(), {0, 0}, slideSeconds);
    } else {
        // It starts right over its generator, and must not catch the next tap meant for that.
        itemView->setRaycastTarget(false);
        travel = tween::jumpLocal(node(), {0, 0}, JumpPower, 1, jumpSeconds);
    }
    travel.onComplete({this, &Product::land});
}

// The tile is taken at once and only the view is late, so no other item can be given the tile
// during the flight. Reparenting comes first, since the tween's target {0, 0} is the centre of the
// new parent.
void Product::flyToTile(const Ref<MapTile>& newTile, bool fromBag) {
    setTileParent(newTile);
    self().setScale(1);
    itemView->SetLayerTop(fromBag);
    // It must not catch the next tap meant for the desk or the bag.
    itemView->setRaycastTarget(false);
    const auto arrive = [this] {
        land();
        TeacherManager::ins().checkProduct(this);
        TeacherManager::ins().checkProductAll(this);
    };
    travel = tween::moveLocal(node(), {0, 0}, flightSeconds).onComplete({this, arrive});
}

// The common end of every arrival: it undoes the raised layer and the blocked touches, and needs
// `onTile` to be set.
void Product::land() {
    self().setLocalPosition({0, 0});
    itemView->RecoverLayer();
    itemView->setRaycastTarget(true);
    onTile->checkOrder();
}

void Product::stopTravel() {
    // The entry may still be waiting for its frame with no tween begun, so it is removed before
    // the early return.
    GTimer::ins().removeFrameDelay({this, &Product::playEntry});
    if (!travel) return;
    travel.kill();
    itemView->RecoverLayer();
}
