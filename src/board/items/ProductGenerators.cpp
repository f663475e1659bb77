// What an item does through its generators.

#include "board/generators/ProductCreator.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "board/rules/ProductPropertyUtils.h"
#include "board/views/ViewProduct.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Products.h"
#include "enums/TeacherType.h"
#include "framework/time/GTimer.h"
#include "services/analytics/CrashReportBridge.h"
#include "services/analytics/LogEvent.h"
#include "shell/audio/AudioManager.h"
#include "shell/tutorial/TeacherManager.h"

namespace {

constexpr int fallbackSpeedupCost = 7;
// Until what popped has landed.
constexpr float mergeGuideDelay = 0.55f;

}  // namespace

void Product::initCreators() {
    // Makes the call repeatable: generators from an earlier run are stopped before new ones are
    // made.
    removeCreators();
    // An item on the desk has no generators, so `hasCreator` is false there whatever its row says.
    if (row->creatorIDs.empty() || place() == ProductPutState::Desk) return;
    if (row->battleType >= BattleType::battle) DB::Products().addProductCreaterId(battle->battleType(), *row);

    // A save keeps only the first record, so a second generator starts afresh like those of a new item.
    if (saved->pcDatas.empty()) resetAdCount();
    const auto fresh = BattleUtils::getProductCreatorData(id());
    for (size_t i = 0; i < fresh.size(); ++i) {
        // The records are shared with the save, so a generator works on the saved one directly.
        // With two generators and one record saved, the first goes on from its record and the
        // second gets `fresh[1]` appended.
        if (i == saved->pcDatas.size()) saved->pcDatas.push_back(fresh[i]);
        const Ref<ProductCreator> creator = ProductCreator::create(*this, saved->pcDatas[i]);
        // It is all or none: if one generator cannot be made, those before it are stopped too.
        if (!creator) return removeCreators();
        makers.push_back(creator);
        creator->init();
    }
}

void Product::removeCreators() {
    // The list is emptied before the first `stop`, so nothing called from there finds a generator
    // that is being stopped.
    for (const auto& creator : std::exchange(makers, {})) creator->stop();
}

void Product::popProduct() {
    TeacherManager::ins().finishSpecial(TeacherType::GoldBlackCreatorClick);
    bool popped = false;
    // Walks a copy, since a pop may lead to a change of the item and with it of `makers`.
    // Automatic generators do not answer to taps.
    for (const auto& creator : std::vector(makers)) {
        if (creator->type != ProductCreatorType::Auto) popped = creator->tryPop(true);
    }

    if (popped) {
        AudioManager::PlaySound(SoundType::SFX_Produce);
        itemView->playPop();
    }
    if (popped && battle->isGoldBlack() && makers.front()->type != ProductCreatorType::BoxGoldBlack) {
        // Bound to the board and not to the item, which may be gone by the time the delay ends.
        GTimer::ins().addDelay({battle, [board = battle] { TeacherManager::ins().checkGoldBlackMerge(board); }},
                               mergeGuideDelay, "checkGoldBlackMerge deley");
    }
    if (const ProductPropType prop = getPropType(); prop != ProductPropType::INVALID) {
        LogEvent::ins().Item_Get(enumName(prop), row->level, "PropBox", 1);
    }
}

void Product::resetAdCount() {
    saved->adCount = ProductPropertyUtils::ins().getAdSpeedCount(*battle, *row);
    markDirty();
}

int Product::getSpeedupCost() const {
    if (!hasCreator()) return 0;
    const ProductCreator& first = *makers.front();
    int cost = first.cfg->speedupCost;
    // A missing price is reported and replaced, so that a speed-up is not given away for nothing.
    if (cost == 0) {
        CrashReportBridge::LogException(fmt::format("speedupCost is 0, id: {}", id()));
        cost = fallbackSpeedupCost;
    }
    // Rounded up, so that a small rest still costs a gem: at a full price of 10 and a remaining
    // share of 0.25, 2.5 becomes 3.
    return static_cast<int>(std::ceil(first.remainingShare() * static_cast<float>(cost)));
}

// Speed-ups are paid for, with gems, an ad or a prop.
void Product::creatorSpeedupTime(int seconds, const std::string& tag) {
    // The time goes to each generator, while `getSpeedupCost` asks the first one alone.
    for (const auto& creator : makers) creator->speedupTime(seconds, tag);
    saveBoard();
}

void Product::creatorSpeedupTimeMax(const std::string& tag) {
    for (const auto& creator : makers) creator->speedupTimeMax(tag);
    saveBoard();
}

bool Product::canAddMat(const Product& other) const {
    return state() == ProductState::Open && other.state() == ProductState::Open && hasCreator() &&
           makers.front()->canAddMat(other.id());
}

bool Product::tryAddMat(Product& other) {
    if (!canAddMat(other)) return false;
    // The material's id is passed on before the item is destroyed.
    makers.front()->addMat(other.id());
    other.destroy();
    choose();
    itemView->playPop();
    TeacherManager::ins().checkProduct(this);
    return true;
}

// Once they have been turned into charges, the materials all count as present.
Product::Materials Product::getMats() const {
    if (!hasCreator()) return {};
    const ProductCreator& first = *makers.front();
    return {first.needsMats, first.data->shopCount > 0 ? first.needsMats : first.data->mats};
}

void Product::boxUnlock() {
    // The lock belongs to the first generator; the test keeps `front` from being called on an
    // empty list.
    if (hasCreator()) makers.front()->boxUnlock();
}

bool Product::isBoxLock() const {
    return hasCreator() && makers.front()->data->isLock;
}

bool Product::isBoxUnlocking() const {
    return hasCreator() && makers.front()->data->isUnlocking;
}

std::vector<int> Product::getCanPopProduct(bool isOnlyCanOrderProduct) const {
    return hasCreator() ? makers.front()->getCanPopProduct(isOnlyCanOrderProduct) : std::vector<int>();
}

bool Product::checkEnergyTag() const {
    return isOpenOnMap() && hasCreator() && makers.front()->checkEnergyTag();
}

bool Product::checkBoxLockTag() const {
    if (!isOpenOnMap() || !hasCreator()) return false;
    const ProductCreator& first = *makers.front();
    // A chest shows the tag while it is locked. Any other generator shows it while materials are
    // missing, but gives way to the energy tag, so that it does not carry both.
    return first.isChest() ? first.data->isLock : first.lacksMaterials() && !first.checkEnergyTag();
}
