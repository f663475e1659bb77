/*
 * Breaks an obstacle and scatters what it held. A matching tool reaches it through
 * `tryDestroyBlock`, which consumes the tool and then calls `destroy`; that takes the block off
 * the board before `dropContents` rolls its contents and the news is raised. Without a block row
 * it has type 0, matches no tool and drops nothing.
 */
#include "board/items/ProductBlock.h"

#include "board/grid/MapSearchManager.h"
#include "board/grid/MapTile.h"
#include "board/rules/BoardNews.h"
#include "config/DataCfg.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/ProductRows.h"
#include "platform/core/Random.h"
#include "services/analytics/LogEvent.h"

COMPONENT(ProductBlock);

void ProductBlock::init() {
    Product::init();
    cfgBlock = DataCfg::cfbt_productBlocks().find(cfg()->blockId);
}

void ProductBlock::click() {
    if (takesTaps()) choose();
}

int ProductBlock::getBlockType() const {
    return cfgBlock ? cfgBlock->type : 0;
}

bool ProductBlock::canDestroyBlock(const Product& other) const {
    // Type 0 means none on both sides; without the first test, an ordinary item would match a
    // block that has no row.
    return other.cfg()->destroyBlockType != 0 && other.cfg()->destroyBlockType == getBlockType();
}

bool ProductBlock::tryDestroyBlock(Product& other) {
    if (!canDestroyBlock(other)) return false;
    LogEvent::ins().Product_Tool_Use(other.id(), getBlockType());
    other.destroy();
    destroy();
    return true;
}

void ProductBlock::destroy() {
    // Kept from before the removal, which takes the item off its tile.
    const Ref<MapTile> oldTile = tile();
    Product::destroy();
    if (!oldTile || !cfgBlock) return;
    dropContents(*oldTile);
    BoardNews::raise(BoardNews::Kind::BlockDestroyed, oldTile->position(), MyItemType::INVALID, getBlockType());
}

void ProductBlock::dropContents(MapTile& from) const {
    const CfgProductUtils::BornList contents =
        CfgProductUtils::getCreateProductBornDatas2(cfgBlock->destroyCreateProducts);
    std::vector<ProductBornData> taken;
    for (size_t i = 0; i < contents.datas.size() && std::ssize(taken) < cfgBlock->onceCreateMaxCount; ++i) {
        // Each entry has its own roll, so a weight of 0 never drops. Earlier entries go first:
        // with a maximum of 2, a third is not even rolled once two are taken.
        if (Random::shared().range(0, 100) < contents.weights.at(i)) taken.push_back(contents.datas[i]);
    }
    from.fromHerePopProduct(taken, MapSearchManager::wholeBoard, true);
}
