/*
 * Shows the product shop in a recycling list and handles taps on its cells. The list binds a view
 * to a model by index, and the view then draws either a product or the offer of an extra cell.
 * Views are reused for other products, so both buttons, the stock and the counter are set on each
 * binding. A purchase ends in showStock, which redraws only what depends on the stock.
 */
#include "economy/store/screens/StoreProductScroll.h"

#include "assets/ResourceLoader.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/StoreProduct.h"
#include "data/player/User.h"
#include "economy/counters/screens/ItemCountButton.h"
#include "economy/store/screens/Store.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"

COMPONENT(StoreProductScroll);
COMPONENT(StoreProductScrollVH);

namespace {

void buyExtraCell() {
    // The slot is added in the payment's callback and not beside the call, so it waits for the
    // gems to be taken. BuySlot grows before the restock, which then works with the new number.
    DB::User().changeItem(MyItemType::Gems, -StoreProductModel::extraCellPrice(), "StoreLattice", [] {
        ++DB::StoreProduct().BuySlot;
        Store::restockProducts();
    });
}

}  // namespace

void StoreProductScroll::init(std::vector<StoreProductModel> data) {
    // Data must be in place before the source is set, because binding reads it by index at any
    // later time. The count is fixed here, so a list of another length needs a new init.
    Data = std::move(data);
    self().get<RecyclingList>()->setSource({
        .count = static_cast<int>(Data.size()),
        .bind = {this,
                 [this](int index, Ref<Node> cell) { cell->get<StoreProductScrollVH>()->UpdateViews(Data.at(index)); }},
        .patternOf = [this](int index) { return Data.at(index).isExtraCell() ? 1 : 0; },
    });
}

void StoreProductScrollVH::UpdateViews(StoreProductModel shown) {
    model = std::move(shown);
    model.isExtraCell() ? showExtraCell() : showProduct();
}

// Touches only the button and its price, since the optional fields may be empty in this pattern.
void StoreProductScrollVH::showExtraCell() {
    priceTxt->setText(std::to_string(StoreProductModel::extraCellPrice()));
    btn->onClick.replace(&buyExtraCell);
}

void StoreProductScrollVH::showProduct() {
    const StoreProductData& cell = *model.data;
    RewardData().setProduct(cell.productId, 1).setIcon(icon);
    LanguageExtend::SetLang(nameTxt, model.cfg->name);
    // Both buttons are set each time, as the view may have shown a product of the other kind
    // before.
    adBtn->setActive(cell.useAd);
    btn->setActive(!cell.useAd);
    (cell.useAd ? adBtn : btn)->onClick.replace({this, &StoreProductScrollVH::buyClick});
    if (!cell.useAd) {
        const StoreProductModel::Price price = StoreProductModel::priceOf(cell);
        priceTxt->setText(std::to_string(price.amount));
        ResourceLoader::GetMyItemIcon(itemIcon, price.currency);
    }
    showStock();
}

// Also runs when a purchase ends, and so reads the model of the moment, whichever product that is
// by then.
void StoreProductScrollVH::showStock() {
    const StoreProductData& cell = *model.data;
    const bool isSoldOut = cell.count < 1;
    num->setText(fmt::format("{} {}", cell.count, GWord::Left()));
    self().setState("soldOut", isSoldOut);
    adBtn->setInteractable(!isSoldOut);
    btn->setInteractable(!isSoldOut);

    const Ref<ItemCountButton> counter = btn->node()->get<ItemCountButton>();
    // The lock is set before the early return, so a sold-out or ad product does not keep the
    // unlocked counter of the product shown before.
    counter->setLock(isSoldOut || cell.useAd);
    if (isSoldOut || cell.useAd) return;
    const StoreProductModel::Price price = StoreProductModel::priceOf(cell);
    counter->setNeedValue(price.amount, price.currency);
}

void StoreProductScrollVH::buyClick() {
    // Holding the pointer keeps this product's data alive and unchanged as the target, even if the
    // view is bound to another one meanwhile.
    const std::shared_ptr<StoreProductData> cell = model.data;
    const StoreProductModel::Price price = StoreProductModel::priceOf(*cell);
    LogEvent::ins().Shoping_Item_Click(fmt::format("{0}|1", cell->productId), price.amount, price.logName);
    // By the time that an ad ends, this view may show another cell or be gone.
    StoreProductModel::buy(cell, icon->node()->worldPosition(), {this, &StoreProductScrollVH::showStock});
}
