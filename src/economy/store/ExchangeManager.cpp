/*
 * Draws, stores and carries out offers to swap a generator on the active board for one of another
 * line, for gems. GetExchangeData is the entry point: it renews what is due, draws offers when the
 * board has none saved, and writes changes back to DB::Exchange. A draw walks the board's
 * generators by line, collects the targets that suit each and picks one at random with a random
 * price. exchange then checks an offer against the board again, takes the gems and swaps the
 * generator. The offers, bought slots and renewal times live in the saved data, not in this class,
 * and most calls need an active board.
 */
#include "economy/store/ExchangeManager.h"

#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Exchange.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "economy/EconomyNews.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Lists.h"
#include "platform/core/Random.h"
#include "services/analytics/LogEvent.h"

namespace {

int levelOf(int productId) {
    return checked::require(DataCfg::GetProduct(productId), "a generator's product").level;
}

// Lowest first. None for a line of which the board has never had a generator.
std::vector<int> GetUnlockedCreators(int line) {
    const cfbt_productLine* row = DataCfg::cfbt_productLines().find(line);
    if (!row || !DB::Products().getProductCreatorIds(GBattle::ActiveBattle()->battleType()).contains(line)) return {};
    // The result covers the whole line, not just the generators the board has. Products without a
    // generator row are dropped: "11|12|13", with 11 not a generator, gives 12 and 13.
    std::vector<int> generators = GUtils::SplitStringToIntList(row->products, '|');
    std::erase_if(generators, [](int id) { return !DataCfg::GetProductCreator(id); });
    return generators;
}

bool hasOfferFor(const std::vector<ExchangeData>& offers, int materialId) {
    return lists::contains(offers, materialId, &ExchangeData::materialId);
}

}  // namespace

bool ExchangeManager::IsUnlocked() const {
    return DB::User().Level >= cf_const::values().exchangeUnlockLevel;
}

bool ExchangeManager::hasMaterialAmong(const ExchangeData& offer, int generators) const {
    // The material itself must be present, but the rest of the count may be other levels of its
    // line. For a required 3, one generator of the material's level and two of another level are
    // enough.
    const ProductManager& items = *GBattle::ActiveBattle()->productManager();
    return items.GetProductCount(offer.materialId) > 0 &&
           items.GetCurrentLineProductCount(offer.materialId) >= generators;
}

void ExchangeManager::exchange(const ExchangeData& offer, Vec2 from, Callback<> done) {
    // Checked again at purchase, because the board may have changed since the offer was drawn.
    if (!hasMaterialAmong(offer, cf_const::values().exchangeCountSameType)) return;
    // Runs once the gems are taken. The offer is copied, so the caller's list may change in the
    // meantime.
    const auto paid = [offer, from, done] {
        const Ref<GBattle> board = GBattle::ActiveBattle();
        board->productManager()->GetProduct(offer.materialId)->destroy();
        // The gems are gone already, so the generator must not come back after a crash.
        board->battleDataSaveRobot()->save();
        LogEvent::ins().Permutation_Buy(offer.targetId, offer.price);
        EconomyNews::grantBought({RewardData().setProduct(offer.targetId, 1)}, "Permutation", from);
        done();
    };
    DB::User().changeItem(MyItemType::Gems, -offer.price, "OutputPermutation", {this, paid});
}

std::vector<ExchangeData> ExchangeManager::GetExchangeData(bool isAddSlot) {
    DataCenter::Exchange& saved = DB::Exchange();
    // Going back to 0 brings renewalPrice() down to a single exchangePayRefreshCost.
    if (GTimeCycle::ins().getEverydayState("StoreExchangeRefresh")) saved.GemsRefreshDayCount = 0;
    if (secondsToAutoRefresh() <= 0) {
        ResetExchangeData();
        // Counted from now, not from the moment it was due, so several missed periods lead to one
        // renewal only.
        saved.LastAutoRefreshTime = GTimeServer::GetLocalTimeStamp();
    }

    const BattleType board = GBattle::ActiveBattle()->battleType();
    std::vector<ExchangeData> offers = saved.GetDatas(board);
    if (offers.empty()) {
        // A fresh draw already fills up to SlotCount(), so isAddSlot matters only when offers are
        // saved.
        offers = GetNewExchangeDataByByOwnCreators();
    } else if (isAddSlot) {
        AddOneData(offers);
    }
    // offers is a copy, so new or added ones must be set back to last. Without this the next call
    // would draw different ones.
    if (offers != saved.GetDatas(board)) saved.Datas.Set(board, offers);
    return offers;
}

void ExchangeManager::ResetExchangeData() {
    // LastAutoRefreshTime is left alone, so a call from elsewhere does not move the automatic
    // countdown.
    DB::Exchange().Datas.Clear();
}

std::vector<ExchangeData> ExchangeManager::GetNewExchangeDataByByOwnCreators() const {
    const std::vector<ExchangeData> possible = GetExchangeDataByOwnProductCreators();
    return std::ssize(possible) < SlotCount() ? possible : GUtils::RandomListByCount(possible, SlotCount());
}

void ExchangeManager::AddOneData(std::vector<ExchangeData>& list) const {
    // Takes the first possible offer whose material is not listed yet and keeps the existing
    // offers and their prices. When each material is already listed, nothing is added.
    for (const ExchangeData& offer : GetExchangeDataByOwnProductCreators()) {
        if (!hasOfferFor(list, offer.materialId)) return list.push_back(offer);
    }
}

std::vector<ExchangeData> ExchangeManager::GetExchangeDataByOwnProductCreators() const {
    const cf_const& constants = cf_const::values();
    std::vector<ExchangeData> offers;
    for (const auto& [line, generators] : GBattle::ActiveBattle()->productManager()->GroupCreatorsByProductLine()) {
        const cfbt_exchange* row = DataCfg::cfbt_exchanges().find(line);
        if (!row || std::ssize(generators) < constants.exchangeCountSameType) continue;

        const std::vector<int> targetLines = GUtils::SplitStringToIntList(row->targetLines, '|');
        for (const int material : generators) {
            const std::vector<int> candidates = GetAllCanExchangeCreators(material, targetLines);
            // The same id can occur several times among the generators. For 12, 12 and 13 there is
            // at most one offer for 12 and one for 13.
            if (candidates.empty() || hasOfferFor(offers, material)) continue;
            const int target = Random::shared().pick(candidates);
            // The upper end of range() is exclusive, hence the + 1. With per-level costs from 3 to
            // 5, a target of level 4 is priced at 12, 16 or 20.
            const int perLevel =
                Random::shared().range(constants.exchangePerLevelCost.at(0), constants.exchangePerLevelCost.at(1) + 1);
            offers.push_back({.targetId = target, .materialId = material, .price = levelOf(target) * perLevel});
        }
    }
    return offers;
}

std::vector<int> ExchangeManager::GetAllCanExchangeCreators(int materialId, const std::vector<int>& targetLines) const {
    const cfbt_product* material = DataCfg::GetProduct(materialId);
    if (!material) return {};

    const std::vector<int>& window = cf_const::values().exchangeTargetLevels;
    std::vector<int> candidates;
    for (const int line : targetLines) {
        const std::vector<int> generators = GetUnlockedCreators(line);
        for (const int id : generators) {
            const int above = levelOf(id) - material->level;
            // A line that ends at or below the material's level still offers its best generator,
            // which relies on the list being lowest first. With a window of 1 to 2 and a material
            // of level 5, levels 6 and 7 qualify, and a line that ends at level 4 gives that one.
            const bool isBestOfShortLine = id == generators.back() && above <= 0;
            if (isBestOfShortLine || (above >= window.at(0) && above <= window.at(1))) candidates.push_back(id);
        }
    }
    return candidates;
}

int ExchangeManager::SlotCount() const {
    return DB::Exchange().BuySlot + cf_const::values().exchangeStartSlot;
}

bool ExchangeManager::canBuySlot() const {
    return DB::Exchange().BuySlot < cf_const::values().exchangeBuyMaxSlot;
}

int ExchangeManager::slotPrice() const {
    // Price of the next slot: one times the rate with none bought, three times with two bought.
    return (DB::Exchange().BuySlot + 1) * cf_const::values().storeProductSlotGemsPriceRate;
}

int ExchangeManager::renewalPrice() const {
    return (DB::Exchange().GemsRefreshDayCount + 1) * cf_const::values().exchangePayRefreshCost;
}

int ExchangeManager::AutoRefreshCd() const {
    // Four renewals a day give a quarter of a day between them. The lower bound of 1 prevents a
    // division by zero.
    return GTimeUtils::DayTotalSecond / std::max(cf_const::values().exchangeAutoRefreshCount, 1);
}

int64_t ExchangeManager::secondsToAutoRefresh() const {
    // Zero or less means that a renewal is due, which is how GetExchangeData reads it.
    return DB::Exchange().LastAutoRefreshTime + AutoRefreshCd() - GTimeServer::GetLocalTimeStamp();
}
