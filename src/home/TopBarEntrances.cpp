/*
 * Fills the top bar's hooks with functions that reach into the store, the energy offers, the level
 * rewards and the board, so that the bar itself need not know them. The board's hooks look up the
 * active board at each call, because it may change or be absent. Taps on energy go through
 * `openEnergy`, which chooses between store and gift by a stored daily count.
 */
#include "home/TopBarEntrances.h"

#include "activities/levelup/screens/PlayerLevelUp.h"
#include "board/bag/MyItemManager.h"
#include "board/input/ProductMoveTrigger.h"
#include "board/live/GBattle.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/modules/board/StoreProduct.h"
#include "data/modules/offers/Gift.h"
#include "economy/energy/screens/StoreEnergy.h"
#include "economy/store/screens/Store.h"
#include "framework/time/GTimeCycle.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/screens/GiftPopBase.h"
#include "offers/weeklycard/screens/UIWeeklyCardButton.h"
#include "platform/scene/Node.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/GUIManager.h"

namespace {

// Plain energy stands in when no board is active.
MyItemType boardEnergy() {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    return board ? board->useEnergyType() : MyItemType::Energy;
}

Ref<StoreEnergy> openEnergyStore() {
    const Ref<StoreEnergy> store = GUIManager::addPop<StoreEnergy>();
    store->show(boardEnergy());
    return store;
}

// The day's first taps open the energy store. Later ones offer the energy gift, with the store as the fallback.
void openEnergy() {
    // A tap while the store is already open does nothing and is not counted.
    if (GUIManager::findPop<StoreEnergy>()) return;
    auto& tapsToday = DB::Gift().ClickEnergyCountDay;
    if (GTimeCycle::ins().getEverydayState("clickEnergyPopGiftCountDay")) tapsToday = 0;

    // The count is compared before it is raised: with a limit of 2, the first two taps see 0 and 1
    // and open the store, and the third sees 2 and offers the gift.
    if (tapsToday < cf_const::values().clickEnergyPopGiftCountDay) {
        openEnergyStore();
    } else {
        for (const Ref<BasePop>& pop : GUIManager::popLayers()) {
            if (pop.as<GiftPopBase>()) pop->close();
        }
        GiftManager::ins().PopEnergyGift({}, [] {
            // Removes a store that may have opened in the meantime, so that there are not two.
            GUIManager::findRemove<StoreEnergy>();
            openEnergyStore()->hasBuy = true;
        });
    }
    ++tapsToday;
}

}  // namespace

void installTopBarEntrances() {
    TopBar::Hooks& bar = TopBar::hooks();
    bar.boardHasStore = [] {
        const Ref<GBattle> board = GBattle::ActiveBattle();
        return board && board->config().HasStore;
    };
    bar.boardEnergy = boardEnergy;
    bar.boardStoreNews = [] {
        const Ref<GBattle> board = GBattle::ActiveBattle();
        return board && DB::StoreProduct().IsCanShowStoreProductRedPoint(board->battleType());
    };
    bar.boardBusy = ProductMoveTrigger::HasOneOperation;
    bar.energyRefillCap = MyItemManager::getMaxRecoverEnergy;
    bar.openLevelUp = [] { GUIManager::addPop<PlayerLevelUp>(); };
    bar.openStore = [](Callback<> closed) { GUIManager::addPop<Store>(std::move(closed)); };
    bar.storeOpen = [] { return static_cast<bool>(GUIManager::findPop<Store>()); };
    // Its template is the largest, and reading it at the first tap would cost a frame.
    bar.readyStore = [] { GUIManager::Load(nameOf<Store>()); };
    bar.openEnergy = openEnergy;
    bar.refreshWeeklyCard = [](const Ref<Node>& button) {
        // A null button, or one without the weekly card component, is passed over.
        if (const Ref<UIWeeklyCardButton> card = button ? button->get<UIWeeklyCardButton>() : nullptr) {
            card->RefreshButton();
        }
    };
}
