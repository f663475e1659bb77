/*
 * Builds the grid of tiles in init, answers for tiles by row and column, and keeps the one
 * selected item. A selection has three parts that must agree: the chooseProduct field, the single
 * marker node that moves from item to item, and the operation bar. Until init has run there are no
 * cells to look up.
 */
#include "board/grid/MapManager.h"

#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "board/views/ViewProduct.h"
#include "board/views/ViewProductOperate.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Layout.h"

void MapManager::init() {
    trans = battle->rootTrans()->at("map");
    container = trans->at("container");
    container->get<Grid>()->setColumnCount(battle->config().MapCol);
    for (int row = 0; row < battle->config().MapRow; ++row) {
        for (int col = 0; col < battle->config().MapCol; ++col) {
            cells.push_back(MapTile::create(battle, container, row, col));
        }
    }
}

Ref<MapTile> MapManager::getTile(int row, int col) const {
    const GBattleConfig& config = battle->config();
    if (row < 0 || row >= config.MapRow || col < 0 || col >= config.MapCol) return nullptr;
    // The index holds because init adds the cells row by row: with 7 columns, row 2 and column 3
    // give 17.
    return cells.at(row * config.MapCol + col);
}

int MapManager::getEmptyTilesCount() const {
    return static_cast<int>(std::ranges::count_if(cells, [](const auto& tile) { return tile->isEmpty(); }));
}

void MapManager::addChooseProduct(Product& product) {
    // The old item must be released while the field still holds it, since removeChooseProduct
    // ignores any other item.
    if (chooseProduct) chooseProduct->unChoose();
    chooseProduct = &product;

    Node& frame = marker();
    frame.setParent(product.view()->getChooseNode(), false);
    frame.setActive(true);
    frame.get<Animator>()->setEnabled(product.state() == ProductState::Open || product.isBubble());
    battle->viewProductOperate()->show(&product);
}

void MapManager::removeChooseProduct(const Product& product) {
    if (!isChooseProduct(product)) return;
    chooseProduct = nullptr;
    marker().setActive(false);
    marker().setParent(battle->rootTrans(), false);
    battle->viewProductOperate()->showContent(false);
}

Node& MapManager::marker() {
    if (!chooseObj) chooseObj = BattleUtils::load("Choose", battle->rootTrans());
    return *chooseObj;
}
