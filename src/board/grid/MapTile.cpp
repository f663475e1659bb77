/*
 * Holds the item of one cell and deals with what happens there. An arriving item pushes the old
 * one out to the nearest free tile, a batch of new items is thrown from here onto tiles that the
 * search manager finds, and the highlight follows what is needed. isEmpty looks at the product
 * field alone, while isMapSearchEmpty also leaves out held tiles.
 */
#include "board/grid/MapTile.h"

#include "board/grid/MapSearchManager.h"
#include "board/input/ProductMoveTrigger.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "board/rules/BoardNews.h"
#include "board/rules/ProductTagManager.h"
#include "board/views/ViewProductOperate.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Products.h"
#include "services/analytics/LogEvent.h"

COMPONENT(MapTile);

Ref<MapTile> MapTile::create(const Ref<GBattle>& battle, const Ref<Node>& parent, int row, int col) {
    const auto tile = BattleUtils::load("MapTile", parent, fmt::format("MapTile{}_{}", row, col))->get<MapTile>();
    tile->row = row;
    tile->col = col;
    tile->setHolder(battle);
    return tile;
}

bool MapTile::isMapSearchEmpty() const {
    return isEmpty() && battle->viewProductOperate()->backupTile() != this &&
           ProductMoveTrigger::MoveBackTile() != this;
}

Vec2 MapTile::position() const {
    return self().worldPosition();
}

void MapTile::addProduct(Product& newProduct) {
    // The Ref keeps the old item alive while it moves. When no tile is free, it goes to the desk.
    if (const Ref<Product> occupant = product; occupant && occupant != &newProduct) {
        if (const Ref<MapTile> room = battle->mapSearchManager()->findNearestEmptyTile(this)) {
            occupant->intoTile(room, ProductIntoTileType::Move);
        } else {
            occupant->changePutState(ProductPutState::Desk);
        }
    }
    // Set last, so whatever the old item's move does to this field is overwritten.
    product = &newProduct;
}

void MapTile::popProduct() {
    product = nullptr;
    setHighlight(Highlight::None);
}

int MapTile::fromHerePopProduct(const std::vector<ProductBornData>& datas, int maxLayer, bool useThis) {
    if (datas.empty()) return 0;
    auto targets = battle->mapSearchManager()->findEmptyTiles(this, static_cast<int>(datas.size()), maxLayer);
    // The search starts at ring 1, so this tile cannot appear twice. With 3 items and 2 free tiles
    // found, all 3 get a target; without this tile the third is left out and not counted.
    if (useThis) targets.insert(targets.begin(), this);

    int count = 0;
    for (size_t i = 0; i < std::min(datas.size(), targets.size()); ++i) count += bear(datas[i], *targets[i]);
    return count;
}

bool MapTile::bear(ProductBornData born, MapTile& target) {
    // Only its like opens a cobweb, so one of a line that the board cannot make would stay for good.
    if (born.state == ProductState::Cobweb) {
        const cfbt_product* cfg = DataCfg::GetProduct(born.id);
        if (!cfg) return false;
        if (!DB::Products().canCreateLine(battle->battleType(), cfg->productLineID)) born.state = ProductState::Open;
    }
    // The item is made on the target, while the position passed along is this tile's, where the
    // jump starts.
    if (battle->productManager()->createOriginalMap(born.id, &target, born.state, ProductIntoTileType::Jump,
                                                    position())) {
        LogEvent::ins().Output_Item(born.id, "New");
    }
    if (born.isRare) BoardNews::raise(BoardNews::Kind::Lucky, target.position());
    return true;
}

void MapTile::checkOrder() {
    if (!product || product->state() != ProductState::Open) return setHighlight(Highlight::None);
    const ProductTagManager& tags = *battle->productTagManager();
    // Orders are asked first, so an item needed on both sides shows the order's mark.
    if (tags.isProductNeed(true, product->id())) return setHighlight(Highlight::Order);
    setHighlight(tags.isProductNeed(false, product->id()) ? Highlight::Event : Highlight::None);
}

void MapTile::setHighlight(Highlight highlight) {
    // An unchanged highlight touches no node. Order shows the light and the tick, Event the light
    // alone, in its event state.
    if (std::exchange(shown, highlight) == highlight) return;
    rimg->setActive(highlight != Highlight::None);
    rimg->setState("event", highlight == Highlight::Event);
    badge->setActive(highlight == Highlight::Order);
    badge->moveToLast();
}
