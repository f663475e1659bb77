#include "board/save/BattleDataSaveRobot.h"

#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "data/modules/board/Products.h"
#include "framework/time/GTimeServer.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Lists.h"
#include "platform/scene/Input.h"

COMPONENT(BattleDataSaveRobot);

void BattleDataSaveRobot::setHolder(const Ref<GBattle>& holder) {
    BattleEntityBase::setHolder(holder);
    battleType = holder->battleType();
}

void BattleDataSaveRobot::update() {
    if (!needSave) return;
    forceTimer += FrameTime::delta();
    timer = Input::touchCount() > 0 ? 0 : timer + FrameTime::delta();
    if (forceTimer > forceSaveTimeDelay || timer > saveTimeDelay) save();
}

void BattleDataSaveRobot::save() {
    if (retired) return;
    Log::debug("============> BattleDataSaveRobot flushToSave");
    std::vector<DataCenter::Products::LiveItem> items;
    for (const auto& product : battle->productManager()->products())
        items.push_back({product->data().get(), product->cfg()});
    DB::Products().flushToSave(battleType, battle->battlePropertyType(), items, cacheNoConfigProducts);
    // The waits in these records ran until now: a start after a crash must count the time away from here, or it would
    // count again what they hold already.
    saveTime();

    needSave = false;
    timer = forceTimer = 0;
}

void BattleDataSaveRobot::saveTime() const {
    if (!discarded) DB::Products().Offtimes.Set(battleType, GTimeServer::GetLocalTimeStamp());
}

void BattleDataSaveRobot::addCacheNoConfigProducts(const std::shared_ptr<ProductData>& data) {
    lists::addOnce(cacheNoConfigProducts, data);
}

void BattleDataSaveRobot::onAppPause(bool paused) {
    if (paused) leave();
}

void BattleDataSaveRobot::onAppQuit() {
    leave();
    discard();
}

// Waits run on without making the board dirty, and the time away is counted from this stamp: so the items are
// written even when they look unchanged, or the seconds since the last save would be lost.
void BattleDataSaveRobot::leave() {
    if (retired) return saveTime();
    save();
}
