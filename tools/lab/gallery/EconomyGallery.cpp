/*
 * Registers pictures of the reward windows, the energy offers, the store with its exchange, and
 * the house adverts. Entries that need goods or records prepare them before the window opens, and
 * tap toggles inside it afterwards. Rewards are written as short strings, which the rewards helper
 * turns into one list.
 */
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/board/Repo.h"
#include "data/player/User.h"
#include "economy/ads/AdManager.h"
#include "economy/ads/Ads.h"
#include "economy/energy/screens/StoreEnergy.h"
#include "economy/energy/screens/StoreItemDirectEnergy.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardFly.h"
#include "economy/rewards/screens/RewardPop.h"
#include "economy/store/screens/Store.h"
#include "economy/store/screens/StoreHelpPops.h"
#include "economy/store/screens/StoreScroll.h"
#include "framework/time/GTimeServer.h"
#include "lab/gallery/Gallery.h"
#include "shell/GameManager.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr int exchangeLevel = 14;
constexpr int basket = 103;

// Entries are divided by bars, each an id with an optional count: "10001|20001,3" names one
// product without a count and one with 3. Items come before products in the result, whatever their
// ids.
std::vector<RewardData> rewards(std::string_view items, std::string_view products) {
    std::vector<RewardData> list = RewardUtils::getRewardItemsByStr(items, false);
    for (const RewardData& product : RewardUtils::getRewardProductsByStr(products, false)) list.push_back(product);
    return list;
}

// Whatever the exchange is to offer must be in place before this call, as it opens the store and
// goes straight to that tab.
void openTrade(Player& player) {
    DB::User().Level = exchangeLevel;
    GUIManager::addPop<Store>();
    player.tap("Store/exchangeToggle");
}

}  // namespace

GALLERY(RewardPop) {
    RewardPop::tryShow(rewards("1,500|4,50", "1005,2"), "Gallery", [](Ref<RewardPop> pop) { pop->addLights(); });
}

GALLERY(RewardPopMany) {
    RewardPop::tryShow(rewards("1,12500|2,40|4,50|13,90|10,2", "1005,2|10001|20001,3|103"), "Gallery", {}, true);
}

GALLERY(RewardFly) {
    game.wait(0.5);
    RewardFly::ItemFly(MyItemType::Gold, 120, "Gallery", {0, -2}, {}, 2.2f);
}

GALLERY(StoreEnergy) {
    GUIManager::addPop<StoreEnergy>();
}

GALLERY(StoreEnergyOffers) {
    const Ref<StoreEnergy> pop = GUIManager::addPop<StoreEnergy>();
    pop->show(MyItemType::EnergyExtra);
    game.frames(2);
    int storeId = 21;
    for (const auto& offer : pop->node()->getAllInChildren<StoreItemDirectEnergy>(true)) {
        // Offers take ids 21 and 22 in turn. From the third on the comparison fails first, so Init
        // is not called and the offer is hidden. An offer whose Init returns false is hidden too,
        // but still uses up its id.
        offer->setActive(storeId <= 22 && offer->Init(storeId++, {}));
        // Done for hidden offers as well, since an inactive parent would keep a shown one out of
        // sight.
        offer->node()->parent()->setActive(true);
    }
    pop->node()->setState("offers");
}

GALLERY(StorePay) {
    GUIManager::addPop<Store>();
}

GALLERY(StoreGems) {
    GUIManager::addPop<Store>();
    // The store gets half a second to lay itself out before the wheel moves it.
    game.wait(0.5);
    player.wheel({0, 0}, -10);
}

// The kinds of entry that the shipped table does not list.
GALLERY(StoreSpecialEntries) {
    // The list is given pointers to these rows and is still on show after the function returns, so
    // they are static; locals would leave it with dangling pointers.
    static const cfbt_stores offer{
        .giftType = IapGiftType::AutoPop, .name = "StoreName21", .rewardId = 221, .usd = 0.99f};
    static const cfbt_stores choice{.dayBuyLimit = 2,
                                    .giftType = IapGiftType::SelfChoose,
                                    .name = "StoreName22",
                                    .icon = "gift2",
                                    .rewardId = 222,
                                    .usd = 4.99f};
    static const cfbt_stores pass{.giftType = IapGiftType::GoldPass, .name = "GoldPassName", .usd = 9.99f};
    // A window that never starts keeps these rows, where an open one would go back to the table's.
    GUIManager::addPop<Store>()->setEnabled(false);
    // The time stamp counts seconds, so 3600 puts the end of the first offer an hour ahead.
    const int64_t inAnHour = GTimeServer::GetLocalTimeStamp() + 3600;
    const Ref<StoreScroll> list = player.at("Store/scroll")->get<StoreScroll>();
    list->init({{.cfgList = {&offer}, .timestamp = inAnHour}, {.cfgList = {&choice}}, {.cfgList = {&pass}}});
}

GALLERY(StoreEnergyTab) {
    GUIManager::addPop<Store>()->show(StoreType::Energy);
}

GALLERY(StoreProducts) {
    GUIManager::addPop<Store>()->show(StoreType::Item);
}

GALLERY(StoreExchange) {
    int column = 1;
    // Fills row 4 from column 1 to 5, with the basket twice, before the store opens.
    for (const int generator : {basket, basket, 123, 143, 144}) player.placeProduct(generator, 4, column++);
    openTrade(player);
}

GALLERY(StoreExchangeEmpty) {
    openTrade(player);
}

GALLERY(StoreRepo) {
    // The record is written before the store opens, and the toggle is tapped once the exchange tab
    // is up.
    DB::Repo().RecordDatas.Set(BattleType::battle, {basket, 124, 143});
    openTrade(player);
    player.tap("Store/_toggleRepo");
}

GALLERY(StoreExchangeHelp) {
    GUIManager::addPop<StoreExchangeHelp>();
}

GALLERY(StoreGiftChooseTip) {
    GUIManager::addPop<StoreGiftChooseTip>();
}

GALLERY(HouseAd) {
    Ads::rewardShow(ADPlacementReward::AdEnergy, {});
}

GALLERY(HouseBanner) {
    *Ads::BannerStartLevel = 1;
    // Equal to the start level set above, so the player's level does not hold the banner back.
    player.setLevel(1);
    Ads::bannerShow();
}
