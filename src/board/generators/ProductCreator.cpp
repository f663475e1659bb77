/*
 * Advances one generator's saved counters. A tick passes through MyUpdate(), which either moves a
 * chest's unlocking on or adds to runTimes, turns a finished wait into storeCount and moves that
 * into shopCount. tryPop() then draws weighted picks, places them from the item's tile and lowers
 * shopCount by what was placed. Time spent away enters through timePass() and the speedups, which
 * work on the same counters. init() has to run first, because it sets the wait, the tick length
 * and the list that pops draw from.
 */
#include "board/generators/ProductCreator.h"
#include "board/generators/BornLists.h"

#include "activities/tasks/TaskEventManager.h"
#include "board/grid/MapSearchManager.h"
#include "board/grid/MapTile.h"
#include "board/input/ProductMoveTrigger.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/live/GBattleEnum.h"
#include "board/rules/BattleGoldBlackManager.h"
#include "board/rules/BoardNews.h"
#include "board/rules/ProductSearchManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "board/views/ViewProduct.h"
#include "board/views/ViewProductOperate.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "enums/OrderType.h"
#include "enums/TaskEventType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "offers/creatorGift/CreatorGiftManager.h"
#include "platform/core/Lists.h"
#include "services/analytics/LogEvent.h"
#include "shell/audio/AudioManager.h"

COMPONENT(ProductCreator);

namespace {

// Each generator draws its own period, so that they do not all tick in one frame.
constexpr float shortestTick = 0.1f;
constexpr float longestTick = 0.2f;
constexpr float autoPopTickCd = 1;
constexpr int firstRingOnly = 1;

}  // namespace

Ref<ProductCreator> ProductCreator::create(Product& product, std::shared_ptr<ProductCreatorData> data) {
    const cfbt_productCreator* cfg = DataCfg::GetProductCreator(data->id);
    if (!cfg) {
        Log::error("product: {} no this cfbt_productCreator id:{}", product.id(), data->id);
        return nullptr;
    }
    const auto creator = product.node()->add<ProductCreator>();
    creator->product = &product;
    creator->cfg = cfg;
    creator->type = cfg->type;
    creator->data = std::move(data);
    return creator;
}

// Order matters here: the waits must be set before timePass() divides by createCD, and the time
// away is added before the first MyUpdate(), so that a wait which ended in the meantime is settled
// at once.
void ProductCreator::init() {
    const GBattle& battle = *product->battle;
    needsMats = GUtils::strSplit2Int(product->creators().front()->cfg->materials, '|');
    // At least 1, since createAction() and timePass() divide by it.
    createCD = std::max(1, battle.config().getCreatorCdWithBuff(cfg->createCD));
    // tickCd is both the timer's period and the amount each pass adds to runTimes, so the two must
    // stay equal for waits to last their seconds.
    tickCd = Random::shared().range(shortestTick, longestTick);
    battle.gTimerNoPause().addTick({this, &ProductCreator::MyUpdate}, tickCd, "ProductCreator Update");
    GTimer::ins().onPauseResume.add({this, &ProductCreator::timePass});

    if (product->isRecover() && product->place() == ProductPutState::Map)
        timePass(static_cast<float>(battle.offDeltaTime()));
    MyUpdate();
    buildPopList();
    // Two frames on, so as not to rebuild the list for every generator of a board that is loading.
    if (popDatas.isCreateCreator)
        GTimer::ins().addFrameDelay({this, &ProductCreator::followLines}, 2, "refresh popDatas");
}

// Its subscriptions end with the component, but it must not tick in what is left of the frame.
void ProductCreator::stop() {
    isCdPause = true;
    destroyComponent();
}

void ProductCreator::followLines() {
    buildPopList();
    EEvent::ins().On(EEventName::CreatorRefreshPopData, {this, &ProductCreator::refreshPopDatas});
}

void ProductCreator::refreshPopDatas(BattleType battleType) {
    if (battleType == product->battle->battleType()) buildPopList();
}

// With notJudgeHasCreator set to 1 the filter stays empty; otherwise it holds the generator ids
// the player has on this board. A change in those ids can change the list, which is why
// followLines() listens for it.
void ProductCreator::buildPopList() {
    const BattleType board = product->battle->battleType();
    CfgProductUtils::CreatorFilter ownedLines;
    if (cfg->notJudgeHasCreator != 1) ownedLines = DB::Products().getProductCreatorIds(board).keys();
    popDatas = BornLists::getCreateProductBornDatas(type == ProductCreatorType::BoxGoldBlack, board, cfg->products,
                                                    ownedLines);
}

bool ProductCreator::isChest() const {
    return GBattleEnum::isCreatorBoxBehaviorType(type);
}

// Shop and store share one limit: with storageCount 10, 4 in the shop and 3 in the store, 3 more
// fit.
int ProductCreator::room() const {
    return std::max(0, cfg->storageCount - data->shopCount - data->storeCount);
}

int ProductCreator::cdMax() const {
    return isChest() ? cfg->unlockCD : createCD;
}

// Runs from 1 down to 0: 30 seconds into a wait of 120 gives 0.75. The floor covers runTimes
// beyond the wait, and a wait of 0 gives 0 without dividing.
float ProductCreator::remainingShare() const {
    return cdMax() > 0 ? std::max(0.f, 1 - data->runTimes / static_cast<float>(cdMax())) : 0;
}

// Reads 0 while there is something to pop, even if the next production is running. cdRemainTime
// can fall below 0 when a wait is overshot, hence the floor.
float ProductCreator::getRemainTime() const {
    const bool holdsItems = !data->isUnlocking && data->storeCount + data->shopCount > 0;
    return holdsItems || lacksMaterials() ? 0 : std::max(0.f, cdRemainTime);
}

bool ProductCreator::checkEnergyTag() const {
    return !data->isLock && !data->isUnlocking && type != ProductCreatorType::Auto && cfg->clickCostEnergy != 0 &&
           data->shopCount > 0;
}

std::vector<int> ProductCreator::getCanPopProduct(bool isOnlyCanOrderProduct) const {
    std::vector<int> ids;
    for (const ProductBornData& born : popDatas.datas) {
        const cfbt_product* item = DataCfg::GetProduct(born.id);
        if (item && (!isOnlyCanOrderProduct || item->canIsOrderProduct())) ids.push_back(born.id);
    }
    return ids;
}

void ProductCreator::markDirty() const {
    product->battle->battleDataSaveRobot()->willSaveData();
}

// Waiting.

bool ProductCreator::isTicking() const {
    // Time does not run while the item is dragged, locked or not open on the map. A pass skipped
    // here is not made up for by the next one, since each pass adds a fixed tickCd.
    return !isCdPause && !data->isLock && !product->isDestroyed() && product->isOpenOnMap() &&
           !product->trigger()->isDraging();
}

void ProductCreator::MyUpdate() {
    if (!isTicking()) return;
    if (isChest()) {
        boxUnlockAction();
    } else {
        createAction();
        fillAction();
        if (type == ProductCreatorType::Auto) autoPopAction();
    }
    cdRemainTime = static_cast<float>(cdMax()) - data->runTimes;
    onCdAction(cdRemainTime);
}

void ProductCreator::createAction() {
    if (room() == 0 || lacksMaterials()) return;
    data->runTimes += tickCd;
    const float progress = data->runTimes / static_cast<float>(createCD);
    const bool isDone = data->runTimes >= static_cast<float>(createCD);
    if (isDone) {
        data->runTimes = 0;
        // A batch is cut to the room left: with createCount 5 and room for 2, 2 are stored and the
        // rest is dropped.
        data->storeCount += std::min(cfg->createCount, room());
        markDirty();
    }

    const bool isEmpty = data->shopCount == 0;
    product->view()->setClockPro(isEmpty ? progress : 1, isEmpty);
    // An empty shop is served at once and does not wait for fillCD.
    if (isEmpty && data->storeCount > 0) fill();
    if (isDone) product->battle->viewProductOperate()->productRefresh(*product);
}

void ProductCreator::fillAction() {
    if (data->storeCount <= 0) return;
    const auto fillCD = static_cast<float>(cfg->fillCD);
    // Without a wait the shop refills at once, and then again as the timer, already past its wait, comes round.
    if (cfg->fillCD == 0) fill();
    fillTimer += tickCd;
    if (fillTimer >= fillCD) {
        fillTimer = 0;
        fill();
    }
    product->view()->setClockPro(data->shopCount == 0 && fillCD > 0 ? fillTimer / fillCD : 1, false);
}

// Moves items from store to shop, so room() stays the same. With 7 in the store a fillCount of 3
// moves 3, and a fillCount of 0 moves all 7.
void ProductCreator::fill() {
    const bool wasEmpty = data->shopCount == 0;
    const int moved = cfg->fillCount > 0 ? std::min(cfg->fillCount, data->storeCount) : data->storeCount;
    data->storeCount -= moved;
    data->shopCount += moved;
    // The fed materials count as used up with this batch, so a BoxMaterials generator has to be
    // fed again before it produces more.
    data->mats.clear();

    product->view()->checkEnergyTag();
    if (wasEmpty && moved > 0 && isRunning()) AudioManager::PlaySound(SoundType::SFX_Producer_Cooldown_Finished);
    markDirty();
}

void ProductCreator::autoPopAction() {
    autoPopTimer += tickCd;
    if (autoPopTimer < autoPopTickCd) return;
    autoPopTimer = 0;
    if (data->shopCount <= 0 || ProductMoveTrigger::HasOneOperation()) return;
    if (tryPop(false) && isRunning()) AudioManager::PlaySound(SoundType::SFX_Produce);
}

void ProductCreator::boxUnlock() {
    data->isLock = false;
    data->isUnlocking = true;
    product->resetAdCount();
    product->view()->checkBoxLockTag();
    MyUpdate();
}

// Opening adds no items; readyToPop() later gives an empty chest the one it needs in order to pop.
void ProductCreator::boxUnlockAction() {
    if (!data->isUnlocking) return;
    data->runTimes += tickCd;
    product->view()->setClockPro(1 - remainingShare(), false);
    if (data->runTimes < static_cast<float>(cfg->unlockCD)) return;

    data->isUnlocking = false;
    product->view()->checkBoxLockTag();
    product->view()->checkEnergyTag();
    LogEvent::ins().Box_Open(speedType, product->battle->productSearchManager()->getLockBoxCount(),
                             product->cfg()->level, product->id());
    // One that finishes while its board loads has no place yet.
    if (isRunning() && product->tile()) {
        BoardNews::raise(BoardNews::Kind::BoxOpened, product->position());
    }
    markDirty();
}

// A chest just collects the seconds, and its next tick does the opening. Other generators settle
// whole productions here and put them straight into the shop, without a refill.
void ProductCreator::timePass(float seconds) {
    if (seconds <= 0 || data->isLock || isCdPause) return;
    if (isChest()) {
        if (data->isUnlocking) data->runTimes += seconds;
        return;
    }
    if (lacksMaterials() || room() == 0) return;

    // With a createCD of 60, 250 seconds make 4 productions and leave 10 seconds in runTimes; 40
    // seconds make none and are added to what had already run.
    const int64_t productions = static_cast<int64_t>(seconds) / createCD;
    if (productions == 0) {
        data->runTimes += seconds;
        return;
    }
    // Multiplied in 64 bits and cut to room() before the cast, so a long absence does not overflow
    // the int.
    const int made = static_cast<int>(std::min<int64_t>(productions * cfg->createCount, room()));
    data->shopCount += made;
    data->runTimes = std::fmod(seconds, static_cast<float>(createCD));
    data->mats.clear();
    Log::debug("timePass second: {} create real count: {}", data->runTimes, made);

    product->view()->checkEnergyTag();
    product->view()->setClockPro(1, false);
    product->battle->viewProductOperate()->productRefresh(*product);
    markDirty();
}

void ProductCreator::speedupTime(int seconds, const std::string& tag) {
    speedType = tag;
    data->runTimes += static_cast<float>(seconds);
    MyUpdate();
    markDirty();
}

// A full wait in runTimes lets MyUpdate() finish it in this call. The fill() afterwards brings
// stored items into the shop even while fillCD is still running.
void ProductCreator::speedupTimeMax(const std::string& tag) {
    speedType = tag;
    data->runTimes = static_cast<float>(cdMax());
    MyUpdate();
    fill();
    product->view()->setClockPro(1, false);
}

// Materials.

bool ProductCreator::lacksMaterials() const {
    return type == ProductCreatorType::BoxMaterials &&
           !std::ranges::all_of(needsMats, [this](int id) { return isFed(id); });
}

bool ProductCreator::isFed(int id) const {
    return lists::contains(data->mats, id);
}

// Each material is taken once, and not before the last batch has left the shop. addMat() checks
// nothing itself, so ask here first.
bool ProductCreator::canAddMat(int id) const {
    return data->shopCount == 0 && lists::contains(needsMats, id) && !isFed(id);
}

void ProductCreator::addMat(int id) {
    data->mats.push_back(id);
    product->view()->checkBoxLockTag();
    markDirty();
}

// Popping.

bool ProductCreator::tryPop(bool isClick) {
    if (!product->tile() || !readyToPop()) return false;

    // Held apart from the product, since afterPop() may destroy a chest and the board is still
    // needed for the save.
    const Ref<GBattle> battle = product->battle;
    const int rings = isClick ? MapSearchManager::wholeBoard : firstRingOnly;
    const int placed = product->tile()->fromHerePopProduct(drawPicks(), rings, false);
    // Items that found no tile stay in the shop: with 3 picks and 2 placed, shopCount falls by 2.
    // Types other than Auto then pay once per pop, however many were placed, and nothing when none
    // was.
    data->shopCount -= placed;
    if (type != ProductCreatorType::Auto) {
        placed > 0 ? payEnergy() : BoardNews::raise(BoardNews::Kind::BoardFull, product->position());
    }
    if (placed == 0) return false;
    afterPop(placed);
    // The energy and the task counts are on the disk by the end of the frame, and so must be what they paid for.
    battle->battleDataSaveRobot()->save();
    return true;
}

// Tells the player why not.
bool ProductCreator::readyToPop() {
    const Vec2 position = product->position();
    if (data->isUnlocking) {
        BoardNews::raise(BoardNews::Kind::Recharging, position);
        return false;
    }
    if (data->isLock || product->state() != ProductState::Open) {
        BoardNews::raise(BoardNews::Kind::Locked, position);
        return false;
    }
    // Chests pass this test when empty, and the next step raises their count to 1. A generator
    // that lacks materials is reported as locked, because waiting longer would not help it.
    if (data->shopCount <= 0 && !isChest()) {
        BoardNews::raise(lacksMaterials() ? BoardNews::Kind::Locked : BoardNews::Kind::Recharging, position);
        return false;
    }
    // An empty chest could otherwise never be got rid of.
    data->shopCount = std::max(data->shopCount, 1);
    if (hasEnergy()) return true;

    const MyItemType energy = product->battle->useEnergyType();
    BoardNews::raise(BoardNews::Kind::NoEnergy, position, energy);
    EEvent::ins().Emit(EEventName::MyItemNotEnough, energy);
    return false;
}

bool ProductCreator::hasEnergy() const {
    const MyItemType energy = product->battle->useEnergyType();
    return type == ProductCreatorType::Auto || DB::User().isEnergeInfinite(energy) ||
           DB::User().getItem(energy) >= cfg->clickCostEnergy;
}

// Draws with replacement, so one pop can hold the same item twice. With a clickPopCount of 2
// doubled by the buff and 3 in the shop, 3 are drawn.
std::vector<ProductBornData> ProductCreator::drawPicks() const {
    const GBattle& battle = *product->battle;
    const int wanted = cfg->clickPopCount * (battle.config().BuffVerify(MyItemType::BuffClickDoubleProduct) ? 2 : 1);

    std::vector<ProductBornData> picks;
    while (!popDatas.datas.empty() && std::ssize(picks) < std::min(wanted, data->shopCount)) {
        picks.push_back(popDatas.datas.at(GUtils::getWeightRandomIndex(popDatas.weights)));
        if (type == ProductCreatorType::BoxGoldBlack) {
            LogEvent::ins().BlackGoldItem_Production(picks.back().id, "BoxGoldBlack");
        }
    }
    battle.battleGoldBlackManager()->popDataCheck(picks);
    return picks;
}

void ProductCreator::payEnergy() const {
    DB::User().changeItem(product->battle->useEnergyType(), -cfg->clickCostEnergy, "pop");
    LogEvent::ins().Consume_Energy(product->id());
}

void ProductCreator::afterPop(int placed) {
    const GBattle& battle = *product->battle;
    TaskEventManager::ins().check(TaskEventType::CreateCount, placed, 0, MyItemType::INVALID, battle.battleType(),
                                  OrderType::None);
    if (battle.isMain()) CreatorGiftManager::ins().addClickCount(product->cfg()->productLineID);
    if (data->shopCount > 0) return;
    if (isChest()) return removeChest();

    if (data->storeCount == 0) product->resetAdCount();
    product->view()->checkEnergyTag();
    product->view()->checkBoxLockTag();
    battle.viewProductOperate()->productRefresh(*product);
}

void ProductCreator::removeChest() {
    // Read before destroy(), as the news and the item left behind still need the tile.
    const Ref<MapTile> tile = product->tile();
    product->destroy();
    BoardNews::raise(BoardNews::Kind::Vanished, tile->position());
    if (cfg->destroyToProduct == 0) return;
    if (const auto left = product->battle->productManager()->createOriginalMap(cfg->destroyToProduct, tile))
        left->choose();
}
