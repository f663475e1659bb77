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
    removeCreators();
    if (cfg->creatorIDs.empty() || place() == ProductPutState::Desk) return;
    if (cfg->battleType >= BattleType::battle) DB::Products().addProductCreaterId(battle->battleType, *cfg);

    // A save keeps only the first record, so a second generator starts afresh like those of a new item.
    if (data->pcDatas.empty()) resetAdCount();
    const auto fresh = BattleUtils::getProductCreatorData(id());
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (i == data->pcDatas.size()) data->pcDatas.push_back(fresh[i]);
        const Ref<ProductCreator> creator = ProductCreator::create(*this, data->pcDatas[i]);
        if (!creator) return removeCreators();
        creators.push_back(creator);
        creator->init();
    }
}

void Product::removeCreators() {
    for (const auto& creator : std::exchange(creators, {})) creator->stop();
}

void Product::popProduct() {
    TeacherManager::ins().finishSpecial(TeacherType::GoldBlackCreatorClick);
    bool popped = false;
    for (const auto& creator : std::vector(creators)) {
        if (creator->type != ProductCreatorType::Auto) popped = creator->tryPop(true);
    }

    if (popped) {
        AudioManager::PlaySound(SoundType::SFX_Produce);
        view->playPop();
    }
    if (popped && battle->isGoldBlack && creators.front()->type != ProductCreatorType::BoxGoldBlack) {
        GTimer::ins().addDelay({battle, [board = battle] { TeacherManager::ins().checkGoldBlackMerge(board); }},
                               mergeGuideDelay, "checkGoldBlackMerge deley");
    }
    if (const ProductPropType prop = getPropType(); prop != ProductPropType::INVALID) {
        LogEvent::ins().Item_Get(enumName(prop), cfg->level, "PropBox", 1);
    }
}

void Product::resetAdCount() {
    data->adCount = ProductPropertyUtils::ins().getAdSpeedCount(*battle, *cfg);
    markDirty();
}

int Product::getSpeedupCost() const {
    if (!hasCreator()) return 0;
    const ProductCreator& first = *creators.front();
    int cost = first.cfg->speedupCost;
    if (cost == 0) {
        CrashReportBridge::LogException(fmt::format("speedupCost is 0, id: {}", id()));
        cost = fallbackSpeedupCost;
    }
    return static_cast<int>(std::ceil(first.remainingShare() * static_cast<float>(cost)));
}

// Speed-ups are paid for, with gems, an ad or a prop.
void Product::creatorSpeedupTime(int seconds, const std::string& tag) {
    for (const auto& creator : creators) creator->speedupTime(seconds, tag);
    saveBoard();
}

void Product::creatorSpeedupTimeMax(const std::string& tag) {
    for (const auto& creator : creators) creator->speedupTimeMax(tag);
    saveBoard();
}

bool Product::canAddMat(const Product& other) const {
    return state() == ProductState::Open && other.state() == ProductState::Open && hasCreator() &&
           creators.front()->canAddMat(other.id());
}

bool Product::tryAddMat(Product& other) {
    if (!canAddMat(other)) return false;
    creators.front()->addMat(other.id());
    other.destroy();
    choose();
    view->playPop();
    TeacherManager::ins().checkProduct(this);
    return true;
}

// Once they have been turned into charges, the materials all count as present.
Product::Materials Product::getMats() const {
    if (!hasCreator()) return {};
    const ProductCreator& first = *creators.front();
    return {first.needsMats, first.data->shopCount > 0 ? first.needsMats : first.data->mats};
}

void Product::boxUnlock() {
    if (hasCreator()) creators.front()->boxUnlock();
}

bool Product::isBoxLock() const {
    return hasCreator() && creators.front()->data->isLock;
}

bool Product::isBoxUnlocking() const {
    return hasCreator() && creators.front()->data->isUnlocking;
}

std::vector<int> Product::getCanPopProduct(bool isOnlyCanOrderProduct) const {
    return hasCreator() ? creators.front()->getCanPopProduct(isOnlyCanOrderProduct) : std::vector<int>();
}

bool Product::checkEnergyTag() const {
    return isOpenOnMap() && hasCreator() && creators.front()->checkEnergyTag();
}

bool Product::checkBoxLockTag() const {
    if (!isOpenOnMap() || !hasCreator()) return false;
    const ProductCreator& first = *creators.front();
    return first.isChest() ? first.data->isLock : first.lacksMaterials() && !first.checkEnergyTag();
}
