/*
 * Shows the products a customer asks for as a row of cells, matches them against the board and
 * takes them from it, in one go or in steps. `refresh` decides which buttons show; their clicks
 * reach `submit` or `submitByStep`, which have the product manager lift the items and go on in a
 * callback. A full hand-in ends in `submitFinish` and so in `pay`, while a step is only booked in
 * the saved order and the card stays. Booked steps live in `data->submitProducts`; a matching pass
 * uses up a copy of them, so it has to begin with `resetSubmitProductsCopy`.
 */
#include "orders/cards/Order.h"

#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductRecommendManager.h"
#include "board/rules/ProductTagManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "economy/ads/Ads.h"
#include "framework/time/GTimeUtils.h"
#include "framework/time/GTimer.h"
#include "offers/branch/GiftBranchManager.h"
#include "orders/OrderDirectBuyManager.h"
#include "orders/OrderManager.h"
#include "orders/OrderUtils.h"
#include "orders/cards/OrderLeave.h"
#include "orders/cards/OrderNeedProduct.h"
#include "orders/events/OrderEventManager.h"
#include "orders/stories/StoryManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rankings/tower/TowerManager.h"
#include "shell/GameManager.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(Order);

namespace {

constexpr float emptyOrderStay = 0.1f;
constexpr float flagDelay = 0.35f;
constexpr float interstitialDelay = 0.7f;

}  // namespace

void Order::setInfo() {
    // Only plain orders get their leave panel set up here, and `pay` closes it under the same test
    // of the type.
    if (data->type == OrderType::Order) orderLeave->init(this);
    goBtn->onClick.add({this, &Order::submit});
    stepBtn->onClick.add({this, &Order::submitByStep});
    setProducts();
    GoldPigAnomunt = cf_const::values().orderGoldPigAnomunt;
    // A negative stamp marks an order that has not been shown yet. A later card for the same
    // record keeps the first time, from which `reportCompletion` measures how long serving took.
    if (data->_st < 0) data->_st = GTimeUtils::GetLocalTimeStamp();
}

void Order::setProducts() {
    // Done on the saved record before any cell is made, so that `items` and `data->products` keep
    // the same length and order.
    dropUnorderableProducts();
    if (data->products.empty()) {
        const auto giveUp = [this] {
            Log::error("error order leave");
            leave();
        };
        // Leaves a moment later, because `init` still has to run `setReward` and `refresh` on this
        // card. Until then `getCanSubmit` answers false for a row without cells.
        GTimer::ins().addDelay({this, giveUp}, emptyOrderStay, "error order leave");
        return;
    }

    for (const int productId : data->products) {
        const Ref<OrderNeedProduct> cell = itemCell->node()->clone(itemContent)->get<OrderNeedProduct>();
        cell->setActive(true);
        cell->init(*battle, *DataCfg::GetProduct(productId));
        items.push_back(cell);
    }
    self().setState("single", items.size() == 1);
    self().setState("crowded", items.size() >= OrderUtils::mostProducts);
    GTimer::ins().addDelay({this, &Order::CheckShowDirectBuyFlag}, flagDelay, "WaitShowDirectBuyFlag");
}

void Order::dropUnorderableProducts() {
    std::erase_if(data->products, [](int productId) {
        if (OrderUtils::isOrderable(productId)) return false;
        Log::error("order no this id or cant be order product: {}", productId);
        return true;
    });
}

// Looks at everything when the delay is over, as the order may by then be in step mode or on its
// way out.
void Order::CheckShowDirectBuyFlag() {
    OrderDirectBuyManager& directBuy = OrderDirectBuyManager::Instance();
    if (!directBuy.isOfferedTo(data->id) || data->isByStep || !battle->config().HasOrderProductBuy || isBusy()) return;
    const auto offered = std::ranges::find(data->products, DB::Order().DirectBuyInfo->ProductId);
    if (offered == data->products.end()) return;
    // The position in `products` is also that of the cell. Of equal products `find` gives the
    // first, which is the one that `getCanSubmit` fills last.
    const auto index = static_cast<int>(offered - data->products.begin());
    directBuy.DirectBuyFlagSetParent(content, items.at(index), index);
}

bool Order::refresh() {
    // A busy card keeps its last findings, whatever happens on the board.
    if (isBusy()) return false;
    bool hasStepTag = false;
    const bool wasReady = std::exchange(canSubmit, getCanSubmit(hasStepTag));
    const bool mayServe = !hasPendingLine();
    // Must come before `showServeButton`, which reads whether this button is active.
    stepBtn->setActive(mayServe && data->isByStep && !canSubmit && hasStepTag);
    showServeButton(canSubmit && mayServe);
    setSubmitProductProgress();
    if (canSubmit != wasReady) self().setState("ready", canSubmit);
    // Only the change to ready cheers, however often the board is looked at again.
    if (canSubmit && !wasReady) react("cheer");
    return canSubmit;
}

bool Order::hasPendingLine() const {
    return battle->storyManager()->orderHasDialog(*this);
}

// Of equal products the last cells are filled first, so the one remembered as missing is the first in the row.
bool Order::getCanSubmit(bool& hasStepTag) {
    OrderDirectBuyManager& directBuy = OrderDirectBuyManager::Instance();
    const bool maySell = battle->config().HasOrderProductBuy;
    const auto count = static_cast<int>(items.size());
    resetSubmitProductsCopy();
    std::map<int, int> productIdCount;
    int missing = 0;
    tagProductCount = 0;

    // With products 7, 7, 9 and one 7 handed in, the 9 asks the board for one 9, the second 7 is
    // met by the copy, and the first 7 asks for one 7. A product that was handed in does not raise
    // `productIdCount`; without the hand-in the first 7 would ask for two.
    for (int i = count - 1; i >= 0; --i) {
        const int product = items[i]->cfg->id;
        const bool isHandedIn = submitProductHas(product);
        const bool isOnBoard =
            !isHandedIn && battle->productTagManager()->isProductsMapHasCount(product, ++productIdCount[product]);
        items[i]->refresh(isHandedIn || isOnBoard, maySell && directBuy.IsShowDirectFrame(data->id, product, i),
                          isHandedIn);
        hasStepTag |= isOnBoard;
        if (isHandedIn || isOnBoard) {
            ++tagProductCount;
        } else {
            missing = i;
        }
    }

    // A direct purchase is tried only when a single cell of two or more is unfilled, such as with
    // 2 of 3 found. `missing` is then exactly that cell.
    if (maySell && !data->isByStep && count > 1 && tagProductCount == count - 1) {
        directBuy.TryHitProductDirectBuy(items[missing]->cfg->id, data->id, items[missing], content, missing);
    }
    return count > 0 && tagProductCount == count;
}

std::vector<Ref<OrderNeedProduct>> Order::pendingCells() {
    resetSubmitProductsCopy();
    std::vector<Ref<OrderNeedProduct>> pending = items;
    // Backwards for two reasons: erasing leaves the lower indexes valid, and equal products are
    // struck off from the end, as in `getCanSubmit`. Cells 7, 7, 9 with one 7 handed in leave the
    // first 7 and the 9.
    for (auto i = std::ssize(pending) - 1; i >= 0; --i) {
        if (submitProductHas(pending[i]->cfg->id)) pending.erase(pending.begin() + i);
    }
    return pending;
}

void Order::submit() {
    // `isBusy` does not cover a step whose items are still flying. Those are not booked yet, so a
    // second request would ask for them again.
    if (isBusy() || isSubmitSteping) return;
    TeacherManager::ins().finishSpecial(TeacherType::Special_OrderFinish);

    std::vector<int> wanted;
    OrderedMap<int, std::vector<Ref<Node>>> orderProductPos;
    for (const auto& cell : pendingCells()) {
        wanted.push_back(cell->cfg->id);
        orderProductPos.getOrAdd(cell->cfg->id).push_back(cell->node());
    }

    // Set first: lifting the items refreshes the strip, which must not find this order incomplete.
    isFinishing = true;
    // Nothing is left to lift when steps have brought in every product; the order then finishes at
    // once.
    if (wanted.empty()) {
        onProductsArrived();
    } else if (!battle->productManager()->removeOrderProducts(wanted, orderProductPos,
                                                              {this, &Order::onProductsArrived})) {
        isFinishing = false;
        // Works only after the flag is cleared, as `refresh` turns back on a busy card.
        refresh();
        return;
    }
    goBtn->setActive(false);
}

void Order::showServeButton(bool isShown) {
    goBtn->setActive(isShown);
    self().setState("besideServe", isShown && items.size() == 1);
    self().setState("aboveServe", (isShown || stepBtn->node()->isActive()) && items.size() > 1);
}

void Order::onProductsArrived() {
    // The items that came last are not booked in `submitProducts`, so the full count is passed in:
    // 3/3, though the record may say 2.
    if (data->isByStep) showProgress(static_cast<int>(items.size()));
    // With the payment, or a crash before the board's own save would give the items back.
    battle->battleDataSaveRobot()->save();
    submitFinish();
}

void Order::submitByStep() {
    if (isBusy() || isSubmitSteping) return;
    // The step is booked in the frame in which its items leave the board, and both are saved together: a game that
    // ended in between would otherwise keep the items as well as the step, or lose both.
    auto flying = std::make_shared<std::vector<int>>();
    // The callback is made before the list is filled, so both share it through the pointer.
    for (const auto& cell : battle->productManager()->removeOrderProductsByStep(
             pendingCells(), {this, [this, flying] { bookStep(*flying); }}))
        flying->push_back(cell->cfg->id);
    if (flying->empty()) return;
    isSubmitSteping = true;
}

void Order::bookStep(const std::vector<int>& productIds) {
    // Booked before `refresh`, which then counts these products as handed in although they have
    // left the board.
    for (const int product : productIds) ++data->submitProducts.getOrAdd(product);
    refresh();
    react("cheer");
    isSubmitSteping = false;
    DB::Order().saveOrders(battle->battleType(), true);
    battle->battleDataSaveRobot()->save();
    battle->orderManager()->setTagProducts();
    battle->productManager()->refreshOrderTags();
    battle->productRecommendManager()->resetState();
}

void Order::setSubmitByStep() {
    // A single product cannot be split into steps.
    if (data->products.size() == 1) return;
    data->isByStep = true;
    refresh();
}

void Order::resetSubmitProductsCopy() {
    if (data->isByStep) submitProductsCopy = data->submitProducts;
}

// Each true answer uses up one unit: a copy of {7: 2} says true, true, then false.
bool Order::submitProductHas(int productId) {
    int* left = data->isByStep ? submitProductsCopy.find(productId) : nullptr;
    if (!left) return false;
    if (--*left < 1) submitProductsCopy.erase(productId);
    return true;
}

void Order::setSubmitProductProgress() {
    stepTag->node()->parent()->setActive(data->isByStep);
    if (!data->isByStep) return;
    self().setState("byStep");
    int handedIn = 0;
    for (const auto& [product, count] : data->submitProducts) handedIn += count;
    showProgress(handedIn);
}

void Order::showProgress(int handedIn) {
    stepProTxt->setText(fmt::format("{}/{}", handedIn, items.size()));
    // The lower bound of 1 avoids a division by zero on an order whose products were all dropped.
    stepTag->setFillAmount(static_cast<float>(handedIn) / static_cast<float>(std::max<size_t>(items.size(), 1)));
}

Vec2 Order::getStepEffPos() const {
    return itemContent->worldPosition();
}

void Order::pay() {
    OrderBase::pay();
    self().setState("paid");
    for (const auto& cell : items) cell->close();

    const BattleType board = battle->battleType();
    if (data->type == OrderType::Order) {
        orderLeave->close();
        OrderEventManager::ins().addScore(board, 0);
    }
    if (battle->isTower()) {
        TowerManager::ins().orderFinish();
        // A tower whose progress has reached 1 ends here, without the interstitial.
        if (TowerManager::ins().getOrderProgress() >= 1) return;
    } else if (!battle->isGoldBlack()) {
        GiftBranchManager::ins().OnFinishTask(board, data->type, 1);
    }
    if (cf_const::values().interPlayInOrderFinish) {
        // Captures nothing of the card, which may be destroyed before this runs: its shrinking
        // takes only 0.35 against the 0.7 here.
        GTimer::ins().addDelayForceExecute([] { Ads::interstitialShow(ADPlacementInterstitial::AdOrderFinish); },
                                           interstitialDelay, "order deley inter play");
    }
}
