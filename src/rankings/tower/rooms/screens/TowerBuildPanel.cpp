/*
 * Shows the price of the next step of a tower room and, on the build button, spends it and records
 * the step. show has to run first, since it sets the room and the two prices that build spends.
 * The spend answers through callbacks: isPaying blocks further taps while the answer is awaited,
 * and isBuild blocks them once a step was bought.
 */
#include "rankings/tower/rooms/screens/TowerBuildPanel.h"

#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/User.h"
#include "enums/MyItemType.h"
#include "enums/TeacherType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rankings/tower/TowerUtils.h"
#include "rankings/tower/rooms/screens/TowerRoomItem.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(TowerBuildPanel);

namespace {

// Rooms of this type have a larger picture.
constexpr int largeRoomType = 1;

}  // namespace

void TowerBuildPanel::setup() {
    closeBtn->onClick.add({this, &TowerBuildPanel::close});
    buildBtn->onClick.add({this, &TowerBuildPanel::build});
}

void TowerBuildPanel::show(const cf_towerRoom& room) {
    cfg = &room;
    // Fills both price fields whether or not the player can pay, so the texts below show the price
    // in either case.
    const bool canPay = TowerUtils::getBuildRoomPrice(room, costGold, costTowerCoin);
    costGoldTxt->setText(std::to_string(costGold));
    costTowerCoinTxt->setText(std::to_string(costTowerCoin));
    // The preview is drawn as an open room, without the mark of the newest one.
    item->init(true, false, cfg);
    buildBtn->setInteractable(canPay);
    if (canPay) TeacherManager::ins().checkSpecial(TeacherType::TowerRoomBuild, buildBtn->node());
    node()->setState("large", room.type == largeRoomType);
    LogEvent::ins().TowerRoom_Open();
}

void TowerBuildPanel::build() {
    // The buttons live on through the closing animation; a step is paid once.
    if (isClosing || isBuild || isPaying || !cfg) return;
    TeacherManager::ins().finishSpecial(TeacherType::TowerRoomBuild);
    DataCenter::Tower& tower = DB::Tower();
    // The saved room may have moved on since show ran. The dialog then closes without spending.
    if (tower.RoomId != cfg->id || tower.RoomFinish.Contains(cfg->id)) return close();
    isPaying = true;
    // Negative counts take items away: a price of 100 gold and 2 coins becomes -100 and -2.
    const ItemCounts price{{MyItemType::Gold, -costGold}, {MyItemType::TowerCoin, -costTowerCoin}};
    // The callback gets the id by value and finds the row again by it, so it needs nothing from
    // the dialog to record the step.
    const int roomId = cfg->id;
    const Ref<TowerBuildPanel> self = this;
    // Once paid, the step is recorded even if the dialog has gone meanwhile.
    const Callback<> paid{[roomId, self] {
        LogEvent::ins().TowerRoom_Decorative_Choices();
        LogEvent::ins().TowerRoom_Finish();
        const auto& rooms = DataCfg::cf_towerRooms();
        const auto room = std::ranges::find(rooms, roomId, &cf_towerRoom::id);
        if (room != rooms.end()) DB::Tower().roomStepFinish(*room);
        if (!self) return;
        self->isPaying = false;
        self->isBuild = true;
        self->close();
    }};
    // The last callback only clears isPaying, which lets the player try again in the open dialog.
    DB::User().changeItems(price, "towerRoomBuild", paid, true, {this, [this] { isPaying = false; }});
}
