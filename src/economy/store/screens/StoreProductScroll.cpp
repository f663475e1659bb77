#include "economy/store/screens/StoreProductScroll.h"

#include "assets/ResourceLoader.h"
#include "board/rules/BattleUtils.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/StoreProduct.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/counters/screens/ItemCountButton.h"
#include "economy/rewards/screens/RewardFly.h"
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

struct Price {
    // `INVALID` for an ad.
    MyItemType currency;
    int amount;
    const char* logName;
};

Price priceOf(const StoreProductData& cell) {
    if (cell.useAd) return {MyItemType::INVALID, 1, "Ad"};
    if (cell.useGems) return {MyItemType::Gems, BattleUtils::getBuyProductGems(cell.productId), "Gems"};
    return {MyItemType::Gold, cell.goldPrice, "Coins"};
}

void buyExtraCell() {
    DB::User().changeItem(MyItemType::Gems, -StoreProductModel::extraCellPrice(), "StoreLattice", [] {
        ++DB::StoreProduct().BuySlot;
        Store::restockProducts();
    });
}

}  // namespace

void StoreProductScroll::init(std::vector<StoreProductModel> data) {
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

void StoreProductScrollVH::showExtraCell() {
    priceTxt->setText(std::to_string(StoreProductModel::extraCellPrice()));
    btn->onClick.replace(&buyExtraCell);
}

void StoreProductScrollVH::showProduct() {
    const StoreProductData& cell = *model.data;
    RewardData().setProduct(cell.productId, 1).setIcon(icon);
    LanguageExtend::SetLang(nameTxt, model.cfg->name);
    adBtn->setActive(cell.useAd);
    btn->setActive(!cell.useAd);
    (cell.useAd ? adBtn : btn)->onClick.replace({this, &StoreProductScrollVH::buyClick});
    if (!cell.useAd) {
        priceTxt->setText(std::to_string(priceOf(cell).amount));
        ResourceLoader::GetMyItemIcon(itemIcon, priceOf(cell).currency);
    }
    showStock();
}

void StoreProductScrollVH::showStock() {
    const StoreProductData& cell = *model.data;
    const bool isSoldOut = cell.count < 1;
    num->setText(fmt::format("{} {}", cell.count, GWord::Left()));
    self().setState("soldOut", isSoldOut);
    adBtn->setInteractable(!isSoldOut);
    btn->setInteractable(!isSoldOut);

    const Ref<ItemCountButton> counter = btn->node()->get<ItemCountButton>();
    counter->setLock(isSoldOut || cell.useAd);
    if (!isSoldOut && !cell.useAd) counter->setNeedValue(priceOf(cell).amount, priceOf(cell).currency);
}

void StoreProductScrollVH::buyClick() {
    const std::shared_ptr<StoreProductData> cell = model.data;
    const Price price = priceOf(*cell);
    const std::string logId = fmt::format("{0}|1", cell->productId);
    LogEvent::ins().Shoping_Item_Click(logId, price.amount, price.logName);
    if (cell->count < 1) return;

    // By the time that an ad ends, this view may show another cell or be gone.
    const auto buySucc = [=, view = Ref(this), from = icon->node()->worldPosition()] {
        DB::StoreProduct().changeProduct(cell->index, cell->productId, -1);
        RewardFly::ProductFly(cell->productId, "Shopping", from);
        LogEvent::ins().Shoping_Item_Buy(logId, price.amount, price.logName);
        if (view) view->showStock();
    };
    if (cell->useAd) return Ads::rewardShow(ADPlacementReward::ShopBuyItem, buySucc);
    DB::User().changeItem(price.currency, -price.amount, "ShoppingProduct", buySucc);
}
