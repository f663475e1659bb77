/*
 * Fills a row of the collection page with cells for the collected cards and locks for the rest,
 * and clears the red dot of a new card when it is clicked. Cells and locks come from two pools
 * that all rows share: UpdateItem takes them and onDisable gives them back. A row must therefore
 * be disabled before it is filled again, because UpdateItem adds to its lists without emptying
 * them.
 */
#include "board/screens/goldblack/UIGoldBlackCollectDetailsItem.h"

#include "board/screens/goldblack/GoldBlackCollectDetailsPanel.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/GoldBlack.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/containers/MonoPool.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

COMPONENT(UIGoldBlackCollectDetailsCell);
COMPONENT(UIGoldBlackCollectDetailsItem);

namespace {

constexpr int noQuality = -1;

PerRun<MonoPool<Node>> CollectCellPool;
PerRun<MonoPool<Node>> LockItemPool;

Ref<Node> appendPart(MonoPool<Node>& pool, const Ref<Node>& pattern, const Ref<Node>& parent) {
    Ref<Node> part = pool.Get();
    if (!part) part = pattern->clone(parent);
    // A part from the pool may still hang under another row, or stand anywhere in this one. Moving
    // it to the end makes the order in the grid follow the order of the calls.
    part->setParent(parent, false);
    part->moveToLast();
    part->setActive(true);
    return part;
}

// The first id that has a row decides for the whole line; an empty list or unknown ids give
// noQuality.
int qualityOf(const std::vector<int>& ids) {
    for (const int id : ids) {
        if (const auto* card = DataCfg::cfbt_productGoldBlacks().find(id)) return card->quality;
    }
    return noQuality;
}

}  // namespace

void UIGoldBlackCollectDetailsCell::UpdateItem(int productId) {
    _productId = productId;
    RewardUtils::SetProductInfo(_productCell,
                                RewardData().setProduct(productId, DB::Battle().GetGoldBlackRecord(productId)));
    if (const auto* card = DataCfg::cfbt_productGoldBlacks().find(productId)) {
        _valueLabel->setText(std::to_string(card->goldBlackScore));
    }
    _redPointBtn->setActive(GoldBlackCollectDetailsPanel::ShowRedPointDict->contains(productId));
    _redPointBtn->onClick.add({this, &UIGoldBlackCollectDetailsCell::OnRedPointClick});
}

void UIGoldBlackCollectDetailsCell::OnRedPointClick() {
    // Nothing is erased once the dot has been cleared, so a second click neither saves nor emits
    // anything.
    if (!GoldBlackCollectDetailsPanel::ShowRedPointDict->erase(_productId)) return;
    DB::GoldBlack().RemoveNewGetGoldBlackID(_productId);
    _redPointBtn->setActive(false);
    EEvent::ins().Emit(EEventName::OnGoldBlackNewGetListChange);
}

void UIGoldBlackCollectDetailsItem::UpdateItem(const GoldBlackCollectDetailsModel& model) {
    const Ref<Node> grid = _collectParent->node();
    // onDisable does not detach the parts it gives back, so some may still be children of this
    // grid and would show among the new ones.
    for (const Ref<Node>& part : grid->children()) part->setActive(false);

    std::vector<int> ids = model.productIds;
    std::ranges::sort(ids);
    for (const int id : ids) {
        if (!DB::Battle().IsGetThisGoldBlack(id)) continue;
        collectCells.push_back(appendPart(*CollectCellPool, _collectItem, grid));
        collectCells.back()->get<UIGoldBlackCollectDetailsCell>()->UpdateItem(id);
    }
    // Locks fill up whatever the cells leave. With five ids of which two are collected, there are
    // two cells and three locks, the bar stands at 0.4 and the label reads "2/5".
    while (collectCells.size() + lockItems.size() < ids.size())
        lockItems.push_back(appendPart(*LockItemPool, _lockItem, grid));

    _productLineName->setText(
        fmt::format("{}({})", GWord::get(model.productLine->name), GWord::GetQualityNameLangValue(qualityOf(ids))));
    _collectProgress->setFillAmount(
        ids.empty() ? 0 : static_cast<float>(collectCells.size()) / static_cast<float>(ids.size()));
    _collectProgressLabel->setText(fmt::format("{}/{}", collectCells.size(), ids.size()));
}

float UIGoldBlackCollectDetailsItem::heightFor(const GoldBlackCollectDetailsModel& model) const {
    const int columns = _collectParent->columnCount();
    // Rounds up: seven cards in three columns give (7 + 2) / 3 = 3 rows, and an empty line gives
    // (0 + 2) / 3 = 0.
    const int rows = (static_cast<int>(model.productIds.size()) + columns - 1) / columns;
    return self().height() + static_cast<float>(rows) * _collectParent->cellSize().y;
}

void UIGoldBlackCollectDetailsItem::onDisable() {
    for (const Ref<Node>& cell : std::exchange(collectCells, {})) CollectCellPool->Put(cell);
    for (const Ref<Node>& lock : std::exchange(lockItems, {})) LockItemPool->Put(lock);
}

void UIGoldBlackCollectDetailsItem::clearPools() {
    // Parts that a shown row still holds are not in the pools, so they are not affected.
    CollectCellPool->Clear();
    LockItemPool->Clear();
}
