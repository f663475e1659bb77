/*
 * Turns the table of tower rooms into list rows and binds recycled cells to them. start builds the
 * rows once; the list then asks by index for a template, for whether a cell can be reused and for
 * the binding, which goes through the cell's holder to its room item. The index is the link
 * between list and rows, so the rows must not be reordered or resized without giving the list a
 * new source.
 */
#include "rankings/tower/rooms/screens/TowerRoomScroll.h"

#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "platform/ui/RecyclingList.h"
#include "rankings/tower/rooms/screens/TowerRoomItem.h"

COMPONENT(TowerRoomViewsHolder);
COMPONENT(TowerRoomScroll);

std::vector<TowerRoomModel> TowerRoomModel::getDatas() {
    std::vector<TowerRoomModel> rows;
    bool allOpenSoFar = true;
    for (const cf_towerRoom& room : DataCfg::cf_towerRooms()) {
        const bool isUnlock = allOpenSoFar && room.JudgeUnlockCondition();
        // Inserting at the front reverses the table. With rooms 1 to 4 and room 3 closed, the rows
        // end as top, 4, 3, 2, 1, and room 2 is the newest.
        TowerRoomModel& model = *rows.insert(rows.begin(), {.cfg = &room, .type = room.type, .isUnlock = isUnlock});
        if (!isUnlock) {
            allOpenSoFar = false;
            continue;
        }
        model.isNewest = true;
        // The room added just before now sits at index 1 and hands the mark on. Closed rooms never
        // reach this line, so the last open one keeps it.
        if (rows.size() > 1) rows[1].isNewest = false;
    }
    rows.insert(rows.begin(), TowerRoomModel{});
    return rows;
}

// The top's type -1 takes the default branch, as would a type that has no template.
int TowerRoomParam::GetItem(int dataType) {
    switch (dataType) {
        case 1: return cell1;
        case 0: return cell0;
        default: return cellTop;
    }
}

void TowerRoomViewsHolder::onCreate() {
    pItem = node()->getInChildren<TowerRoomItem>(true);
    _height = node()->size().y;
}

void TowerRoomViewsHolder::UpdateViews(const TowerRoomModel& newModel) {
    model = newModel;
    // A template without a room item, found or not in onCreate, shows nothing from the model.
    if (!pItem) return;
    pItem->isNewest = model.isNewest;
    pItem->isUnlock = model.isUnlock;
    pItem->cfg = model.cfg;
    pItem->refresh();
}

float TowerRoomViewsHolder::UpdateSize() {
    node()->setHeight(_height);
    return _height;
}

void TowerRoomScroll::start() {
    DB::Tower().roomMaxCheck();
    datas = TowerRoomModel::getDatas();
    list->setSource({
        .count = static_cast<int>(datas.size()),
        .bind = {this, &TowerRoomScroll::bindRow},
        .patternOf = [this](int index) { return TowerRoomParam::GetItem(datas.at(index).type); },
        .canReuse =
            [this](const Ref<Node>& cell, int index) {
                // A cell is built from one template, so it can only take rows of the same type.
                const auto holder = cell->get<TowerRoomViewsHolder>();
                return holder && holder->CanPresentModelType(datas.at(index));
            },
    });
    const int roomId = DB::Tower().RoomId;
    // The top has no cfg, hence the null test. If no row matches, the list stays where it opens.
    const auto current =
        std::ranges::find_if(datas, [roomId](const TowerRoomModel& row) { return row.cfg && row.cfg->id == roomId; });
    if (current != datas.end()) list->jumpTo(static_cast<int>(current - datas.begin()));
}

void TowerRoomScroll::bindRow(int index, Ref<Node> view) {
    if (index < 0 || index >= std::ssize(datas)) return;
    const auto holder = view->get<TowerRoomViewsHolder>();
    if (!holder) return;
    holder->UpdateViews(datas[index]);
    holder->UpdateSize();
}
