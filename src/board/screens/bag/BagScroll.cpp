/*
 * Lays out the ordinary or generator bag as rows of five slots and feeds them to a recycling list.
 * BagModel::rowsOf works out the rows, bindRow fills a view from its model, and the cells borrow
 * the items' views. Buying a slot announces bt_bagNewSlot, upon which the bag calls show again
 * with fresh items. Taking an item out only empties its entry in rows, so the other items keep
 * their places.
 */
#include "board/screens/bag/BagScroll.h"

#include "board/bag/MyItemManager.h"
#include "board/grid/MapManager.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/screens/bag/BagSlotCell.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "data/modules/board/Battle.h"
#include "data/player/User.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "platform/ui/RecyclingList.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(BagScrollVH);
COMPONENT(BagScroll);

namespace {

// Positions count from 1 and include the gold pass's row. Slots that were gifts do not raise the price.
int slotPrice(BagType kind, int position) {
    // With 3 gifted slots, position 12 costs what row 9 of the table says, while positions 1 to 3
    // are looked up as they are. Generator slots ignore the gifts. A position without a row gives
    // price 0.
    const int gifted = DB::User().getItem(MyItemType::BagExtraSlot);
    const cfbt_bagSlotPrice* row =
        kind == BagType::Creator ? DataCfg::cfbt_bagCreatorSlotPrices().find(position)
                                 : DataCfg::cfbt_bagSlotPrices().find(position > gifted ? position - gifted : position);
    return row ? row->price : 0;
}

void buySlot(BagType kind, int price, int row) {
    const bool isCreator = kind == BagType::Creator;
    // The slot is counted in the callback of the gem change and before the event goes out, so that
    // a listener laying out the bag already sees it.
    DB::User().changeItem(MyItemType::Gems, -price, isCreator ? "BuyOutputSlot" : "BuyProductSlot", [isCreator, row] {
        ++(isCreator ? DB::Battle().BagCreatorSlot : DB::Battle().BagSlot);
        EEvent::ins().Emit(EEventName::bt_bagNewSlot, row, "CostGem");
    });
}

}  // namespace

std::vector<BagModel> BagModel::rowsOf(BagType kind, const std::vector<Ref<Product>>& items) {
    const bool isCreator = kind == BagType::Creator;
    const int open = MyItemManager::getBagSlotNow(kind);
    const bool hasSlotForSale = open < MyItemManager::getBagSlotMax(kind);
    // The slot for sale is laid out as one more slot after the open ones.
    const int shown = hasSlotForSale ? open + 1 : open;

    std::vector<BagModel> rows;
    // Until the pass is bought, the ordinary bag starts with an extra row that holds no items and
    // advertises the pass.
    if (!isCreator && !DB::Pass().isBuy()) rows.push_back({.slotCount = COUNT_ROW_PER, .type = Look::GoldPass});
    auto item = items.begin();
    for (int first = 0; first < shown; first += COUNT_ROW_PER) {
        // Picks the look by position. Generators start at 1, so their first row is Headed. In the
        // ordinary bag the pass row or, once the pass is bought, the first row of real slots takes
        // 0, the next is Headed, and later ones are capped at Plain.
        const int place = static_cast<int>(rows.size()) + (isCreator ? 1 : 0);
        BagModel& row = rows.emplace_back();
        row.type = static_cast<Look>(std::min(place, static_cast<int>(Look::Plain)));
        // With 12 open slots and one for sale, shown is 13 and the rows get 5, 5 and 3 slots. The
        // last row can then sell its third slot.
        row.slotCount = std::min(shown - first, COUNT_ROW_PER);
        row.canBuy = hasSlotForSale && first + row.slotCount == shown && row.type != Look::GoldPass;
        while (item != items.end() && std::ssize(row.products) < COUNT_ROW_PER) row.products.push_back(*item++);
    }
    return rows;
}

void BagScroll::show(BagType bagKind, const std::vector<Ref<Product>>& items, int jumpRow) {
    kind = bagKind;
    rows = BagModel::rowsOf(kind, items);
    // Row views are reused for other rows, so unbind clears the cells and thereby returns the
    // borrowed item views first.
    list->setSource({
        .count = static_cast<int>(rows.size()),
        .bind = {this, &BagScroll::bindRow},
        .patternOf = [this](int row) { return static_cast<int>(rows.at(row).type); },
        .unbind = [](int,
                     Ref<Node> view) { std::ranges::for_each(view->get<BagScrollVH>()->slots, &BagSlotCell::clear); },
    });
    if (!rows.empty()) list->jumpTo(jumpRow);
}

void BagScroll::bindRow(int row, Ref<Node> view) {
    const BagModel& model = rows.at(row);
    view->setState("generators", kind == BagType::Creator);
    view->setState("bought", DB::Pass().isBuy());
    for (int column = 0; column < BagModel::COUNT_ROW_PER; ++column) {
        const Ref<BagSlotCell> cell = view->get<BagScrollVH>()->slots.at(column);
        cell->clear();
        cell->setActive(column < model.slotCount);
        if (model.canBuy && column == model.slotCount - 1) offerSlot(*cell, row, column);
        if (column < std::ssize(model.products) && model.products[column]) showItem(cell, row, column);
    }
}

void BagScroll::offerSlot(BagSlotCell& cell, int row, int column) const {
    // Row 2, column 1 is position 2 * 5 + 1 + 1 = 12.
    const int price = slotPrice(kind, row * BagModel::COUNT_ROW_PER + column + 1);
    // The handler copies what it needs and does not refer to this component.
    cell.showPrice(price, [kind = kind, price, row] { buySlot(kind, price, row); });
}

void BagScroll::showItem(const Ref<BagSlotCell>& cell, int row, int column) {
    const Ref<Product> item = rows.at(row).products.at(column);
    // The item may have been destroyed or have left the bag since the rows were laid out.
    if (item->isDestroyed() || item->place() != ProductPutState::Bag) return;
    const auto takeOut = [this, cell, row, column] {
        if (!cell->takeOut()) return;
        // Keeps the entry but empties it, so that a later bind of this row shows a free slot
        // instead of the item.
        rows.at(row).products.at(column) = nullptr;
        if (TeacherManager::ins().finishSpecial(TeacherType::Special_BagProductClick)) {
            EEvent::ins().Emit(EEventName::CloseBag);
        }
    };
    cell->showItem(item, {this, takeOut});
    // Tapping needs an empty tile to succeed, so the guide is offered only when there is one.
    if (item->battle->mapManager()->getEmptyTilesCount() > 0) {
        TeacherManager::ins().checkSpecial(TeacherType::Special_BagProductClick, cell->node());
    }
}
