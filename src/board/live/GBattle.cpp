/*
 * Starts, shows, hides and ends boards, and keeps the active one in a single slot. `init` first
 * makes the former board give way, then loads a node and runs `startPlay`, which settles energy
 * and rules, connects the panels, builds the managers and only then fills the map. On an ordinary
 * exit the main board is merely hidden and returns through `ReShow`, while any other board is
 * saved and destroyed. `MyUpdate` drives the two timers of a board for as long as it lives, hidden
 * or not.
 */
#include "board/live/GBattle.h"

#include "activities/dailyEvent/DailyEventManager.h"
#include "activities/dailyEvent/screens/DailyEventContent.h"
#include "activities/pass/BasePass.h"
#include "activities/pass/screens/TimeBattlePassButton.h"
#include "assets/ResourceLoader.h"
#include "assets/catalogue/AbLoadManager.h"
#include "assets/textures/ProductIconPack.h"
#include "board/areas/BattleAreaUtils.h"
#include "board/grid/MapCreateRobot.h"
#include "board/grid/MapGenerateManager.h"
#include "board/grid/MapManager.h"
#include "board/grid/MapSearchManager.h"
#include "board/input/ProductMoveTrigger.h"
#include "board/items/ProductManager.h"
#include "board/live/LayerBattle.h"
#include "board/predownload/BattleAllResLoader.h"
#include "board/rules/BattleGoldBlackManager.h"
#include "board/rules/ProductMergeManager.h"
#include "board/rules/ProductPropManager.h"
#include "board/rules/ProductPropertyUtils.h"
#include "board/rules/ProductRecommendManager.h"
#include "board/rules/ProductSearchManager.h"
#include "board/rules/ProductTagManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "board/screens/hud/BattleBottomPanel.h"
#include "board/screens/hud/BuildTipItem.h"
#include "board/screens/hud/DeskContent.h"
#include "board/views/ViewProductOperate.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "offers/gifts/GiftManager.h"
#include "offers/goldPig/screens/GoldPigPop.h"
#include "offers/goldPig/screens/GoldPigProgressBar.h"
#include "orders/OrderGenerateManager.h"
#include "orders/OrderManager.h"
#include "orders/stories/StoryManager.h"
#include "orders/stories/StoryRandomManager.h"
#include "platform/Host.h"
#include "platform/core/Lists.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"
#include "shell/ui/UiHooks.h"

COMPONENT(GBattle);

namespace {

constexpr int iconSize = 100;
constexpr float preloadDelay = 3;
constexpr float guideDelay = 0.03f;

// Null before the first start and after `forceExit`, until another board takes the slot.
PerRun<Ref<GBattle>> activeBattle;

std::unique_ptr<GTimer> makeTimer() {
    auto timer = std::make_unique<GTimer>();
    timer->setup();
    return timer;
}

void preloadMainBoard() {
    if (const cfbt_battleArea* area = BattleAreaUtils::getCfg(BattleType::battle)) {
        BattleAllResLoader::Load(nullptr, *area, {}, {}, {}, true);
    }
}

void refreshTimePass() {
    BasePass::TimeBattle().refresh(false);
    TimeBattlePassButton::refresh();
}

void goHome() {
    Ads::bannerHide();
    UiHooks::installed().openHome();
}

// The icon sheets are blank, so decoding one would only give clear pixels: a clear texture of its size does as well,
// and holds no pixels while the icons written into it go to the card one by one.
TexturePtr blankLike(const TexturePtr& sheet) {
    return sheet ? Texture::blank(sheet->width(), sheet->height(), sheet->density()) : nullptr;
}

}  // namespace

GBattle::GBattle() = default;
GBattle::~GBattle() = default;

Ref<GBattle> GBattle::ActiveBattle() {
    return *activeBattle;
}

void GBattle::setActiveBattle(const Ref<GBattle>& battle) {
    *activeBattle = battle;
}

BattleType GBattle::activeType() {
    // With no board active, the main board's type is the answer.
    return ActiveBattle() ? ActiveBattle()->battleType() : BattleType::battle;
}

Ref<GBattle> GBattle::init(BattleType battleType, const Ref<Node>& parentTrans, bool isNotChangeLayer) {
    // When the wanted type is active already, that board is returned as it is, with nothing loaded
    // or restarted.
    if (!LayerAndBattleJudge(battleType, isNotChangeLayer)) return ActiveBattle();

    const cfbt_battleArea* area = BattleAreaUtils::getCfg(battleType);
    const bool isTowerBoard = area && area->battlePropertyType == BattlePropertyType::Tower;
    const Ref<Node> node = BattleUtils::load(isTowerBoard ? towerBoardTemplate : "battle", parentTrans);
    if (battleType == BattleType::battle) node->moveToFirst();

    const Ref<GBattle> battle = node->get<GBattle>();
    battle->startPlay(battleType);
    LogEvent::ins().Start_Begin_Game(battle->isReopen());
    return battle;
}

// Makes the active board give way and tells whether the caller has to load one. With no active
// board it returns true; with one of the same type, false; with the main board active and a side
// board wanted, the main board is hidden and the result is true.
bool GBattle::LayerAndBattleJudge(BattleType battleType, bool isNotChangeLayer) {
    if (!isNotChangeLayer && BaseLayer::IsLayer(MainLayerTypes::Home)) {
        GUIManager::changeLayer<LayerBattle>(false)->setRefreshBattle(false);
    }
    const Ref<GBattle> active = ActiveBattle();
    if (!active) return true;
    if (active->battleType() == battleType) return false;

    if (active->isMain()) {
        // The main board stays alive, so leaving it here neither saves nor destroys it.
        active->hide();
    } else {
        // A tower level is never taken up again.
        active->forceExit(!active->isTower());
    }
    return true;
}

void GBattle::startPlay(BattleType type) {
    this->type = type;
    const auto area = DB::BattleArea().getData(type);
    // A board with no saved area counts as not reopened.
    reopened = area && area->_isTimeSceneReopen;
    DB::BattleArea().HasJoinBattles.AddOnce(type);
    TopBar::setDayShow(isMain());
    *activeBattle = this;

    // Must come before the rules, which are chosen by the `propertyType` it sets.
    setUseEnergyType();
    rules = GBattleConfig::of(propertyType);
    const char* pack = isMain() ? "Battle/productIconPack" : "Battle/productIconPack2";
    iconPack = std::make_unique<ProductIconPack>(blankLike(ResourceLoader::Load<Texture>(pack)), iconSize);

    if (isMain()) {
        EEvent::ins().On(EEventName::LevelUp, {this, &GBattle::OnLevelUp});
        GTimer::ins().addDelay({this, preloadMainBoard}, preloadDelay, "main battle load res");
    } else {
        takeOverFromMainBoard();
    }
    getOfftime();
    if (BaseLayer::IsLayer(MainLayerTypes::Battle)) Ads::bannerShow();

    connectPanels();
    ProductPropertyUtils::ins().init();
    // Both timers exist before the managers do, so a manager can rely on them from its constructor
    // on.
    timer = makeTimer();
    timerNoPause = makeTimer();
    createManagers();

    storyManager()->recovery();
    orderManager()->orderInit(false, 0, false);
    if (rules.HasDailyEvent) startDailyEvent();
    holdGoldPigPictures();
    fillMap();
    // Updates begin only once the map is filled, so neither timer runs while the board is half
    // built.
    GTimer::ins().addUpdate({this, &GBattle::MyUpdate}, "battle MyUpdate");
    announceStart();
}

void GBattle::setUseEnergyType() {
    // Without a configuration row both types keep the values they had, and the top bar is still
    // told the energy type.
    if (const cfbt_battleArea* area = BattleAreaUtils::getCfg(type)) {
        energyType = area->useMainEnergy == 1 ? MyItemType::Energy : MyItemType::EnergyExtra;
        propertyType = area->battlePropertyType;
        if (isGoldBlack()) goldBlackRow = DataCfg::cfbt_battleAreaGoldBlacks().find(area->battleType);
    }
    TopBar::setEnergyType(energyType);
}

void GBattle::takeOverFromMainBoard() {
    // The main board may have been hidden without a save, and `exit` makes up for that. The active
    // slot, already pointing at this board, is left alone, because a main board's exit does not
    // touch it.
    if (const Ref<GBattle> main = LayerBattle::battle()) main->exit(false);
    if (propertyType != BattlePropertyType::Time) return;
    // A failure among the gifts is logged and must not keep the board from starting.
    try {
        GiftManager::ins().RefreshAutoGift(true);
    } catch (const std::exception& problem) {
        Log::failure("RefreshAutoGift: {}", problem.what());
    }
}

void GBattle::getOfftime() {
    const int64_t leftAt = DB::Products().GetOffDeltaTime(type);
    // No recorded time of leaving means no time away.
    if (leftAt <= 0) return;
    const int64_t away = GTimeServer::GetLocalTimeStamp() - leftAt;
    // If the record says 1000 and the clock 4600, the result is 3600. A clock that was set back
    // gives 0 instead of a negative time, and a huge gap stops at the largest int.
    awaySeconds = static_cast<int>(std::clamp<int64_t>(away, 0, std::numeric_limits<int>::max()));
}

void GBattle::connectPanels() {
    // Outside `rootTrans`, so that it goes on saving while the board is hidden.
    parts.battleDataSaveRobot = self().add<BattleDataSaveRobot>();
    battleDataSaveRobot()->setHolder(this);
    bottomPanel->setHolder(this);
    operatePanel->setHolder(this);
    deskPile->setHolder(this);
    if (rules.HasBuilTip) buildTip->setHolder(this);
}

// The list owns the manager and the field only refers to it. The field is set before the next
// manager is built, so a later constructor can reach the earlier managers through the board; the
// order in `createManagers` therefore matters.
template <class Manager>
void GBattle::addManager(Ref<Manager>& field) {
    auto manager = std::make_unique<Manager>(Ref(this));
    field = manager.get();
    managers.push_back(std::move(manager));
}

void GBattle::createManagers() {
    addManager(parts.mapManager);
    addManager(parts.mapGenerateManager);
    addManager(parts.mapSearchManager);
    addManager(parts.productManager);
    addManager(parts.productMergeManager);
    addManager(parts.productPropManager);
    addManager(parts.productSearchManager);
    addManager(parts.productRecommendManager);
    addManager(parts.productTagManager);
    addManager(parts.orderGenerateManager);
    addManager(parts.orderManager);
    addManager(parts.storyManager);
    addManager(parts.storyRandomManager);
    addManager(parts.dailyEventManager);
    mapManager()->init();
    // The list is filled before the last manager is added, so that one finds it in place when it
    // is built.
    if (isGoldBlack()) newMapCreators = DB::Products().GoldBlackCreators.valueOr(type);
    addManager(parts.battleGoldBlackManager);
}

void GBattle::startDailyEvent() {
    // The daily event is an extra: if it fails, the problem is logged and the start goes on.
    try {
        dailyEventManager()->refresh();
        dailyEventCard->setHolder(this);
        dailyEventCard->init();
    } catch (const std::exception& problem) {
        Log::failure("dailyEventManager() error: {}", problem.what());
    }
}

void GBattle::fillMap() {
    const bool isNewMap = mapGenerateManager()->mapCreate();
    // Comes before the save below, so that the first save of a new map already includes the opened
    // boxes and the door.
    productManager()->tryUnlockLvProduct();
    bottomPanel->checkBagRed();
    // A new map is saved at once; only a restored one can have bag items to hint at.
    if (isNewMap) {
        battleDataSaveRobot()->save();
    } else {
        productSearchManager()->bagAutoOutHintCheck();
    }
}

void GBattle::announceStart() {
    GiftManager::ins().TryPopBranchGift(false);
    TeacherManager::ins().checkDoorGuide(this);
    MapCreateRobot::tryAdd(this);
    refreshTimePass();
    TopBar::setDay();
    TopBar::setStoreShow();
    TeacherManager::ins().checkGoldBlackCreatorClick(this);
}

void GBattle::ReShow(bool checkCommon) {
    checksBagRoom = true;
    // The answer is not needed, since this board already exists; the call is for making another
    // active board give way. That may clear the active slot, so the slot is set after it.
    LayerAndBattleJudge(type, false);
    *activeBattle = this;
    setUseEnergyType();
    // The main board outlives a reload of the constants.
    if (isMain()) rules = GBattleConfig::of(propertyType);
    // A side board may have changed the shared items, so they are brought in line before the board
    // is shown and refreshed.
    if (checkCommon) productManager()->checkCommonData();

    root->setActive(true);
    mapGenerateManager()->checkDeskCache();
    productManager()->tryUnlockLvProduct();
    if (rules.HasBuilTip) buildTip->refresh();
    if (rules.HasDailyEvent) {
        dailyEventManager()->refresh();
        dailyEventCard->refresh();
    }
    bottomPanel->changeLayer();
    Ads::bannerShow();
    orderManager()->orderRefresh();
    // The guides look at the orders, so they wait a moment after the refresh.
    GTimer::ins().addDelay({this, &GBattle::checkGuides}, guideDelay, "GBatte order checkGuide");

    TopBar::setDayShow(isMain());
    refreshTimePass();
    LogEvent::ins().Start_Begin_Game(reopened);
    productSearchManager()->bagAutoOutHintCheck();
    TopBar::setStoreShow();
}

void GBattle::checkGuides() {
    orderManager()->checkLeaveGuide();
    TeacherManager::ins().checkDoorGuide(this);
}

void GBattle::addNewMapCreater(int id) {
    // Each id is kept once, in the order of first arrival.
    if (!lists::contains(newMapCreators, id)) newMapCreators.push_back(id);
}

bool GBattle::showsBuildTip() const {
    return buildTip && buildTip->isShow;
}

Ref<Node> GBattle::buildTipButton() const {
    return showsBuildTip() ? buildTip->btn->node() : nullptr;
}

// Only the contents under `root` are switched off. The managers, the timers and the save component
// live on, so the board can be shown again without loading.
void GBattle::hide() {
    ProductMoveTrigger::cancelDrag();
    orderManager()->SetAnimDisabled();
    root->setActive(false);
}

void GBattle::exit(bool isBackHome) {
    if (isBackHome) goHome();
    // Has to come before `end`, which retires the save component.
    battleDataSaveRobot()->save();

    if (isMain()) {
        hide();
    } else {
        end();
        *activeBattle = LayerBattle::battle();
        AbLoadManager::ins().cleanCache();
        if (!isBackHome) LayerBattle::battle()->ReShow(true);
    }
    // Runs on both paths, after the save, so the stored preferences are written out whichever
    // board is left.
    Host::preferences().commit();
}

// Leaves no active board behind, so the caller has to start or show another one if play is to go
// on.
void GBattle::forceExit(bool needSave) {
    if (needSave) battleDataSaveRobot()->save();
    end();
    *activeBattle = nullptr;
}

void GBattle::discardAll() {
    // Both boards are fetched before the loop begins, because `forceExit` clears the active slot.
    // Each save is discarded first, and the exit is then told not to write a new one.
    for (const Ref<GBattle>& battle : {ActiveBattle(), LayerBattle::battle()}) {
        if (!battle) continue;
        battle->battleDataSaveRobot()->discard();
        battle->forceExit(false);
    }
}

// The board lingers until the frame is over, and must not act or save in that time.
void GBattle::end() {
    ProductMoveTrigger::cancelDrag();
    battleDataSaveRobot()->retire();
    GTimer::ins().removeUpdate({this, &GBattle::MyUpdate});
    self().destroy();
}

void GBattle::onDestroy() {
    // Runs in order of creation, and each call is guarded by itself, so that a failure in one
    // manager does not rob the others of their turn.
    for (const auto& manager : managers) guarded([&] { manager->destroy(); });
}

void GBattle::MyUpdate() {
    // Stopping holds back only the first timer; the second one runs on regardless.
    if (!timerStopped) timer->update();
    timerNoPause->update();
}

// Only the main board listens for this event.
void GBattle::OnLevelUp() {
    orderManager()->checkLeaveGuide();
    dailyEventManager()->refresh();
    holdGoldPigPictures();
}

void GBattle::holdGoldPigPictures() {
    // Pictures are held only where the tip exists and the level is reached: with an enabling level
    // of 10, level 9 lets them go and level 10 loads them. The empty test keeps a later level-up
    // from loading them again.
    if (!rules.HasGoldPigTip || DB::User().Level < cf_const::values().goldPigEnableLevel)
        return goldPigPictures.clear();
    if (goldPigPictures.empty()) goldPigPictures = GoldPigPop::holdPictures();
}

Ref<Node> GBattle::getProductObject(const cfbt_product& cfg, bool isGoldBlackCard) const {
    // The gold-black card takes precedence, whatever the item's `blockId` is.
    if (isGoldBlackCard) return BattleUtils::load("ProductGoldBlack", root);
    return BattleUtils::load(cfg.blockId == 1 ? "ProductBlock" : "Product", root);
}

void GBattle::GoldPigProgressShow(int amount) const {
    if (!rules.HasGoldPigTip) return;
    const Ref<Node> bar = goldPigProgressBar->node();
    // Only the height comes from `posObj`; the bar keeps its own horizontal position.
    bar->setCanvasPosition({bar->canvasPosition().x, posObj->canvasPosition().y});
    goldPigProgressBar->Show(amount);
}

void GBattle::AddProdut(int id, ProductState state) const {
    Log::info("GM AddProdut: {}", id);
    const Ref<MapTile> tile = mapSearchManager()->findRandomEmptyTile();
    if (!tile) return Log::info("Board Full");
    productManager()->createOriginalMap(id, tile, state);
}

void GBattle::DelProdut() const {
    if (const Ref<Product> selected = mapManager()->chooseProduct) selected->destroy();
}

int GBattle::GetChooseProductID() const {
    // 0 stands for no selection.
    return mapManager()->hasChooseProduct() ? mapManager()->chooseProduct->id() : 0;
}
