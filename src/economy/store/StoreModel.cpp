/*
 * Builds the rows of the store's pay and energy tabs from the config tables, the player's state
 * and the gift offers now running. For the pay tab, the current offers and the listed table rows
 * are gathered, filtered by isOnSale, joined by the gem rows in pairs and then sorted. The energy
 * tab filters its table by board and pairs the rows in table order. The models hold pointers into
 * the config tables, so they are valid only as long as those rows stay where they are.
 */
#include "economy/store/StoreModel.h"

#include "activities/pass/PassPeriodMgr.h"
#include "board/live/GBattle.h"
#include "chance/wishing/WishingActivityManager.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/OfferRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "data/player/User.h"
#include "data/records/GiftData.h"
#include "offers/StoresMgr.h"
#include "offers/creatorGift/CreatorGiftManager.h"
#include "offers/gifts/GiftUtils.h"
#include "offers/weeklycard/WeeklyCardManager.h"
#include "platform/core/Log.h"

namespace {

// The value of showType and isShowStore that puts a table row in the store.
constexpr int listed = 1;

// Appends new models with up to COUNT_ROW_PER rows each, so five rows become models of 2, 2 and 1.
// The member pointer selects which of the model's lists is filled. Index 0 always opens a new
// model, so models already in the list are not touched.
template <class Row>
void addSideBySide(std::vector<StoreModel>& models, StoreType type, const std::vector<const Row*>& rows,
                   std::vector<const Row*> StoreModel::*list) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i % StoreModel::COUNT_ROW_PER == 0) models.push_back({.type = type});
        (models.back().*list).push_back(rows[i]);
    }
}

// Applied to table rows and current offers alike. Types without a case here are always on sale.
bool isOnSale(const cfbt_stores& row) {
    switch (row.giftType) {
        case IapGiftType::AdFree: return !StoresMgr::AdFree();
        case IapGiftType::WeeklyCard:
        case IapGiftType::SuperWeeklyCard:
            return !WeeklyCardManager::Instance().IsInForce(row.giftType) &&
                   DB::User().Level >= cf_const::values().weeklyCardOpenLevel;
        case IapGiftType::WishingGift: return WishingActivityManager::ins().IsActivityUnlock();
        case IapGiftType::GoldPass:
            return PassPeriodMgr::ins().GetActivityState() == ActivityState::During && !DB::Pass().isBuy();
        default: return true;
    }
}

// Offers that will pass come first.
int sortKey(const cfbt_stores& row) {
    // Both keys rely on the table's sortId values being higher; -99 then puts automatic offers
    // before the others.
    constexpr int automaticOffer = -99;
    constexpr int otherOffer = -98;
    switch (row.giftType) {
        case IapGiftType::AutoPop: return automaticOffer;
        case IapGiftType::CreatorGift:
        case IapGiftType::DiscountTurnTable: return otherOffer;
        default: return row.sortId;
    }
}

std::vector<StoreModel> currentOffers() {
    std::vector<StoreModel> models;
    if (const CreatorGiftData& gift = CreatorGiftManager::ins().data(); gift.isOpen) {
        // Every link of the gift's chain is sold under one store row, which takes on that link's rewards. A saved
        // store id that the table no longer has is repaired from the link at the gift's next refresh: until then the
        // link's own row stands in, and without either the gift is not listed.
        const auto link = std::ranges::find(DataCfg::cf_creatorGifts(), gift.id, &cf_creatorGift::id);
        const bool hasLink = link != DataCfg::cf_creatorGifts().end();
        const cfbt_stores* row = DataCfg::cfbt_storess().find(gift.storeId);
        if (!row && hasLink) row = DataCfg::cfbt_storess().find(link->storeId);
        if (row) {
            // This writes into the shared table row, so whatever reads that row afterwards also
            // gets the link's reward.
            if (hasLink) row->rewardId = link->rewardId;
            models.push_back({.cfgList = {row}, .timestamp = gift.timestamp});
        } else {
            Log::error("no this cfbt_storess id: {}", gift.storeId);
        }
    }
    for (const auto& [row, offer] : GiftUtils::getShowStoreGift()) models.push_back(StoreModel::ofOffer(*row, offer));
    return models;
}

// The odd gem row follows every full pair, whatever its own key.
void sortPayRows(std::vector<StoreModel>& models) {
    // Only gem models hold more than one row, so the size finds the full pairs. Without any pair
    // the minimum remains and the odd row keeps its own key.
    int lastPairKey = std::numeric_limits<int>::min();
    for (const StoreModel& model : models) {
        if (model.cfgList.size() > 1) lastPairKey = std::max(lastPairKey, sortKey(*model.cfgList.front()));
    }
    std::ranges::stable_sort(models, {}, [lastPairKey](const StoreModel& model) {
        const cfbt_stores& first = *model.cfgList.front();
        const bool isOdd = first.giftType == IapGiftType::Gems && model.cfgList.size() == 1;
        // false sorts before true, which settles ties: with pairs at 20 and 40, an odd row of key
        // 30 becomes (40, true) and lands right behind (40, false). Being stable, the sort keeps
        // the order of insertion for equal keys.
        return std::pair(isOdd ? std::max(sortKey(first), lastPairKey) : sortKey(first), isOdd);
    });
}

std::vector<StoreModel> payRows() {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    std::vector<StoreModel> models = currentOffers();
    std::vector<const cfbt_stores*> gems;
    for (const auto& [id, row] : DataCfg::cfbt_storess()) {
        // Without an active board, self-choose rows stay listed.
        if (row.showType != listed || (row.giftType == IapGiftType::SelfChoose && board && board->isGoldBlack()))
            continue;
        if (row.giftType == IapGiftType::Gems) {
            gems.push_back(&row);
        } else {
            models.push_back({.cfgList = {&row}});
        }
    }
    // Each model holds exactly one row at this point, so checking the front one is enough. Gems
    // are added afterwards and skip this filter.
    std::erase_if(models, [](const StoreModel& model) { return !isOnSale(*model.cfgList.front()); });

    // Sorted before pairing, so that neighbours by sortId share a row.
    std::ranges::stable_sort(gems, {}, &cfbt_stores::sortId);
    addSideBySide(models, StoreType::Pay, gems, &StoreModel::cfgList);
    sortPayRows(models);
    return models;
}

// The group codes are matched against the kind of the active board, and only the remaining codes
// against battleType. A timeBattle row thus depends on the board in play, whatever type the caller
// passes. With no board, the kind counts as Level.
bool isListedOn(BattleType code, BattleType battleType) {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    const BattlePropertyType kind = board ? board->battlePropertyType() : BattlePropertyType::Level;
    switch (code) {
        case BattleType::anyBattle: return true;
        case BattleType::timeBattle: return kind == BattlePropertyType::Time;
        case BattleType::battleAndBranchBattle: return kind == BattlePropertyType::Level;
        case BattleType::goldBlack: return kind == BattlePropertyType::GoldBlack;
        default: return code == battleType;
    }
}

std::vector<StoreModel> energyRows(BattleType battleType) {
    std::vector<const cfbt_storesEnergy*> rows;
    for (const cfbt_storesEnergy& row : DataCfg::cfbt_storesEnergys()) {
        if (row.isShowStore == listed && isListedOn(row.battleType, battleType)) rows.push_back(&row);
    }
    std::vector<StoreModel> models;
    addSideBySide(models, StoreType::Energy, rows, &StoreModel::cfgEnergyList);
    return models;
}

}  // namespace

std::vector<StoreModel> StoreModel::createDatas(BattleType battleType, StoreType type) {
    // The pay tab does not use battleType.
    return type == StoreType::Energy ? energyRows(battleType) : payRows();
}

StoreModel StoreModel::ofOffer(const cfbt_stores& cfg, const GiftData& offer) {
    return {.cfgList = {&cfg}, .giftGearType = offer.giftGearType, .giftId = offer.id, .timestamp = offer.timeStamp};
}
