/*
 * Runs the store window, whose four tabs share one current type. show() switches the pages, fills
 * the lists and logs the opening; tab taps, finished purchases, restocks and the end of the
 * countdown lead back to it. Until setup() has run, show() just records the tab, and setup() opens
 * that tab once the buttons are wired. A separate static path reads and holds pictures before the
 * window exists.
 */
#include "economy/store/screens/Store.h"

#include "assets/ResourceLoader.h"
#include "board/live/GBattle.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/board/Repo.h"
#include "data/modules/board/StoreProduct.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/store/ExchangeManager.h"
#include "economy/store/StoreModel.h"
#include "economy/store/StoreRepoManager.h"
#include "economy/store/screens/StoreItemBase.h"
#include "economy/store/screens/StoreProductScroll.h"
#include "economy/store/screens/StoreScroll.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Node.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/BaseLayer.h"
#include "shell/ui/ShownDialog.h"

COMPONENT(Store);
SHOWN_DIALOG(Store);

namespace {

constexpr int countdownHour = 19;

// What the board that shows holds ready for the window's opening.
PerRun<std::vector<std::shared_ptr<const void>>> heldOnTheBoard;

// Exists for its side effect: initialising it registers readyAhead() under the window's name.
// Nothing reads the value.
[[maybe_unused]] const bool readied = GUIManager::readiesAhead(nameOf<Store>(), &Store::readyAhead);

}  // namespace

void Store::showPay() {
    if (ins()) ins()->show(StoreType::Pay);
}

void Store::restockProducts() {
    // The stock is cleared first, because show() builds the page through createDatas(), which
    // restocks an empty shop. With the window closed, the shop stays empty until it is next asked
    // for its cells.
    DB::StoreProduct().ClearActiveBattleProducts();
    if (ins()) ins()->show(StoreType::Item);
}

void Store::readyAhead() {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    if (!board) return;
    // An entry with no picture of its own shows these.
    for (const char* usual : {"gift1", "giftBg0"}) ResourceLoader::ReadStoreIconAhead(usual);
    for (const StoreModel& entry : StoreModel::createDatas(board->battleType(), StoreType::Pay)) {
        for (const cfbt_stores* row : entry.cfgList) {
            for (const std::string* name : {&row->icon, &row->bg})
                if (!name->empty()) ResourceLoader::ReadStoreIconAhead(*name);
            for (const RewardData& reward : RewardUtils::GetRewardsByRewardID(row->rewardId)) {
                if (reward.type == RewardType::MyItem) ResourceLoader::ReadItemIconAhead(reward.itemType);
            }
        }
    }
    // Home has pictures of its own to hold: there the window takes them as it opens.
    const Ref<BaseLayer> layer = GUIManager::sceneLayer();
    if (!layer || !BaseLayer::IsLayer(MainLayerTypes::Battle)) return heldOnTheBoard->clear();
    // The layer gets its clearing action just when nothing is held, so further calls while
    // pictures are held do not pile up more of them. Closing the layer empties the list, and the
    // next layer then gets an action of its own.
    if (heldOnTheBoard->empty()) layer->onCloseAction.add([] { heldOnTheBoard->clear(); });
    *heldOnTheBoard = holdPictures(board->battleType());
}

// Works on the window's template and not on an open window. For each paid entry it takes the
// pattern that the scroll would choose and lets that pattern put its pictures on nodes out of
// sight. The result is empty if the template or its scroll is missing, and an entry without a
// fitting pattern is passed over.
std::vector<std::shared_ptr<const void>> Store::holdPictures(BattleType board) {
    const TemplatePtr screen = GUIManager::Load(nameOf<Store>());
    const Ref<Store> shape = screen ? screen->prototype().get<Store>() : nullptr;
    if (!shape || !shape->scroll) return {};
    PicturesOutOfSight pictures("StorePictures");
    for (const StoreModel& entry : StoreModel::createDatas(board, StoreType::Pay)) {
        const Ref<Node> pattern = shape->scroll->patternFor(entry);
        if (const Ref<StoreItemBase> shown = pattern ? pattern->get<StoreItemBase>() : nullptr)
            shown->showAhead(pictures, entry);
    }
    return pictures.hold(screen.get());
}

void Store::onCreate() {
    constexpr float tallAspect = 2;
    // A view of 1080 by 2160 has the ratio 2 and counts as tall; one of 1080 by 1920 has about
    // 1.78 and does not.
    self().setState("tall", Viewport::size().y / Viewport::size().x >= tallAspect);
}

void Store::setup() {
    *open = this;
    // Must come before the call of show() below, which otherwise returns without filling a page.
    // onDestroy() also reads it to know whether a top layer was taken.
    isSetUp = true;
    _topHnad = TopBar::setTopLayer();
    closeBtn->onClick.add({this, &Store::close});
    refreshProductBtn->onClick.add([] { Ads::rewardShow(ADPlacementReward::ProductShopRefresh, &restockProducts); });
    refreshProductByGemsBtn->onClick.add({this, &Store::renewProductsByGems});
    wireTabs();
    show(_currentType);
    startCountdown();
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &Store::refresh});
    // Whoever came in another way needs no guide to the store button.
    TeacherManager::ins().skipSpecial(TeacherType::Special_OpenStore);

    // The guide needs both a visible exchange tab and at least one sold generator on this board.
    if (exchangeToggle->isRunning() && !DB::Repo().GetRecordDatas(GBattle::ActiveBattle()->battleType()).empty()) {
        TeacherManager::ins().checkSpecial(TeacherType::Special_RepoClickToggleProductOutput, exchangeToggle->node());
    }
}

void Store::wireTabs() {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    const bool hasExchange = ExchangeManager::ins().IsUnlocked() || StoreRepoManager::ins().IsUnlocked();
    productTg->setActive(!board->isGoldBlack());
    exchangeToggle->setActive(!board->isGoldBlack() && hasExchange);
    // No red point when the window opens on the product tab itself, since no tab click follows
    // that would hide it.
    productRed->setActive(_currentType != StoreType::Item &&
                          DB::StoreProduct().IsCanShowStoreProductRedPoint(board->battleType()));

    const std::pair<StoreType, Ref<Toggle>> tabs[] = {{StoreType::Pay, gemsTg},
                                                      {StoreType::Energy, energyTg},
                                                      {StoreType::Item, productTg},
                                                      {StoreType::Exchange, exchangeToggle}};
    for (const auto& [type, toggle] : tabs) {
        // Set before the listener is added, so that this does not run tabClick(). setup() calls
        // show() itself, and the page is filled and logged once.
        if (type == _currentType) toggle->setOn(true);
        toggle->onValueChanged.add({this, [this, type = type](bool isOn) {
                                        // A toggle that goes off reports here too and must not
                                        // select its tab.
                                        if (isOn) tabClick(type);
                                    }});
    }
}

void Store::tabClick(StoreType tp) {
    if (tp == StoreType::Item) productRed->setActive(false);
    if (tp == StoreType::Exchange)
        TeacherManager::ins().finishSpecial(TeacherType::Special_RepoClickToggleProductOutput);
    show(tp);
}

void Store::show(StoreType tp) {
    _currentType = tp;
    // Before setup() the choice is kept in _currentType and nothing else is touched.
    if (!isSetUp) return;

    const bool isList = tp == StoreType::Pay || tp == StoreType::Energy;
    scroll->setActive(isList);
    productPage->setActive(tp == StoreType::Item);
    // This page is just switched on here; its content does not come from show().
    storeRepoAndExchange->setActive(tp == StoreType::Exchange);
    if (isList) scroll->init(StoreModel::createDatas(GBattle::ActiveBattle()->battleType(), tp));
    if (tp == StoreType::Item) showProducts();
    LogEvent::ins().Shoping_Open(tp);
}

void Store::refresh(bool succ, const cfbt_stores*) {
    // The entry that was taken hears of it first.
    constexpr float rebuildDelay = 0.05f;
    if (succ) GTimer::ins().addDelay({this, [this] { show(_currentType); }}, rebuildDelay, "store buy finish refresh");
}

void Store::showProducts() {
    scrollProdct->init(StoreProductModel::createDatas(GBattle::ActiveBattle()->battleType()));
    // Comes before renewalPrice() is read, so that a price that follows the day's count does not
    // start from yesterday's.
    StoreProductModel::checkNewDay();
    if (!Ads::IsCanShowRewardAd(ADPlacementReward::ProductShopRefresh)) refreshProductBtn->setActive(false);
    gemsPrice->setText(std::to_string(StoreProductModel::renewalPrice()));
}

void Store::renewProductsByGems() {
    DB::User().changeItem(MyItemType::Gems, -StoreProductModel::renewalPrice(), "StoreRefresh", [] {
        // Counted before the restock, because that fills the page again and reads the price of the
        // next renewal. The callback does not hold this window: restockProducts() looks for the
        // open one itself.
        ++DB::StoreProduct().GetActiveBattleStoreProductInfo()->GemsRefreshDayCount;
        restockProducts();
    });
}

void Store::startCountdown() {
    // The comparison adds 0 or 1 day: at 18:30 the target is 19:00 today, and from 19:00 on it is
    // 19:00 tomorrow.
    const DateTime target =
        GTimeServer::Today().addHours(countdownHour).addDays(GTimeServer::Now().hour() >= countdownHour);
    // The extra second puts the end of the countdown past the hour, so the restart from tick()
    // aims at the next day. The new target has to lie ahead, because startCountdown() and tick()
    // call each other.
    renewalTime = target.stamp() + 1;
    // A restart from tick() finds the old timer still running; without this the window would tick
    // twice a second.
    GTimer::ins().removeTick({this, &Store::tick});
    GTimer::ins().addTick({this, &Store::tick}, 1, "store tick");
    tick();
}

void Store::tick() {
    const int64_t seconds = renewalTime - GTimeServer::GetLocalTimeStamp();
    if (seconds > 0) return time->setText(GUtils::GetFormatTime(seconds, true));
    // The new stock is shown under its own tab, which a gold-black board has not.
    if (_currentType == StoreType::Item) {
        show(StoreType::Item);
    } else if (!GBattle::ActiveBattle()->isGoldBlack()) {
        // Goes through the toggle and not straight to show(), so that the selected tab and the
        // page stay in step.
        productTg->setOn(true);
    }
    startCountdown();
}

void Store::onDestroy() {
    // Another window may have put itself here in its own setup(), and its pointer must stay.
    if (*open == this) *open = nullptr;
    // The handle comes from setup(), so a window destroyed before that has no layer to give back.
    if (isSetUp) TopBar::removeTopLayer(_topHnad, false);
}
