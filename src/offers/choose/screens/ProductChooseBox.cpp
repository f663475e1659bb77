/*
 * Lets the player fill the slots of a self-choose pack and then buy it. init keeps the pack and
 * builds empty slots, selfRefresh fills them from the picks and decides what the buy button does,
 * and chooseEnd brings new picks back from the chooser. The purchase goes through
 * ProductChoose::take, which stores the picks before it takes the entry.
 */
#include "offers/choose/screens/ProductChooseBox.h"

#include "config/RewardData.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/player/Store.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/store/StoreUtils.h"
#include "offers/StoresMgr.h"
#include "offers/choose/screens/StoreProductChoose.h"
#include "offers/gifts/GiftManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/GUIManager.h"

COMPONENT(ProductChooseBox);

bool ProductChoose::take(const cfbt_stores& store, const cfbt_reward& reward, const OrderedMap<int, int>& picks,
                         int giftId) {
    const std::string id = std::to_string(store.id);
    LogEvent::ins().Gift_Click(id, "Shop");
    // TakeEntry is handed the row alone, so the picks must be stored under the store id
    // beforehand.
    DB::Store().SetRewardData(store.id, reward, picks);
    // A gift id of 0 means that the pack is not sold through a gift.
    if (giftId != 0) GiftManager::ins().dialogTakes(giftId, store.id);
    const bool hasStarted = StoresMgr::TakeEntry(store);
    // True means that the entry is taken, though its rewards may still wait for the server. A
    // refused take is logged as a click only.
    if (hasStarted) LogEvent::ins().Gift_Buy(id);
    return hasStarted;
}

void ProductChooseBox::onCreate() {
    chooseCell->setActive(false);
    if (rewardCell) rewardCell->setActive(false);
}

void ProductChooseBox::init(const cfbt_stores& store, const cfbt_reward& reward, bool show, Callback<> call) {
    // Rows are compared by address: a second init with the same row keeps the picks, another row
    // drops them.
    if (cfg != &store) chooseIds.clear();
    cfg = &store;
    rewardCfg = &reward;
    showItem = show;
    buyCall = std::move(call);
    initRefresh();
}

void ProductChooseBox::initRefresh() {
    priceTxt->setText(StoreUtils::priceText(*cfg));
    for (const Ref<Node>& cell : std::exchange(rewardCells, {})) cell->destroyNow();
    if (showItem && rewardContent) {
        rewardCells =
            RewardUtils::setContentShowItems(rewardContent, rewardCell, rewardCfg->getRewardDatasOfShop(), true);
    }
    // Slots are only built here, one for each product to choose. Their picks and the action of the
    // button are set by selfRefresh.
    for (const Ref<Node>& cell : std::exchange(chooseCells, {})) cell->destroyNow();
    for (int i = 0; i < rewardCfg->chooseCount; ++i) {
        const Ref<Node> cell = chooseCell->clone(chooseContent);
        cell->setName("chooseItem");
        cell->setActive(true);
        if (const Ref<Button> tap = cell->get<Button>()) tap->onClick.add({this, &ProductChooseBox::openChooser});
        chooseCells.push_back(cell);
    }
}

void ProductChooseBox::selfRefresh() {
    if (!cfg) return;
    int index = 0;
    for (const Ref<Node>& cell : chooseCells) {
        const bool isFilled = index < static_cast<int>(chooseIds.size());
        const Ref<Image> icon = cell->get<Image>("icon");
        icon->setActive(isFilled);
        cell->at("add")->setActive(!isFilled);
        const Ref<Node> numNode = cell->find("num");
        if (numNode) numNode->setActive(isFilled);
        if (isFilled) {
            // Slot n shows the n-th entry of the picks. With two picks for three slots, slots 0
            // and 1 are filled and slot 2 shows its add sign.
            const auto& [productId, count] = *std::next(chooseIds.begin(), index);
            const RewardData pick = RewardData().setProduct(productId, count);
            pick.setIcon(icon);
            if (numNode) numNode->get<Text>()->setText(fmt::format("x{}", count));
        }
        ++index;
    }
    // Different products are counted, not their amounts: one product picked with count 3 fills one
    // slot of three, and the pack is not ready.
    const bool isReady = static_cast<int>(chooseIds.size()) == rewardCfg->chooseCount;
    priceTxt->setActive(isReady);
    chooseObj->setActive(!isReady);
    // The handler is replaced, not added, so that repeated refreshes leave one action on the
    // button and a tap cannot both buy and open the chooser.
    buyBtn->onClick.replace({this, isReady ? &ProductChooseBox::buy : &ProductChooseBox::openChooser});
}

void ProductChooseBox::openChooser() {
    if (!cfg) return;
    const Ref<StoreProductChoose> chooser = GUIManager::addPop<StoreProductChoose>();
    chooser->show(*cfg, *rewardCfg, rewardCfg->getRewardDatasOfShop(),
                  {this, [this](const OrderedMap<int, int>& ids) { chooseEnd(ids); }}, buyCall, giftId);
}

void ProductChooseBox::chooseEnd(const OrderedMap<int, int>& ids) {
    // The new picks replace the old ones as a whole, so a product dropped in the chooser leaves
    // its slot.
    chooseIds = ids;
    selfRefresh();
}

void ProductChooseBox::buy() {
    if (!cfg) return;
    // The caller's callback runs only after a successful take. A refusal keeps the picks for
    // another try.
    if (ProductChoose::take(*cfg, *rewardCfg, chooseIds, giftId)) buyCall();
}
