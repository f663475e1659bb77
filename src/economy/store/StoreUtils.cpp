/*
 * Stateless helpers for the store's screens: one finds a row by its product id, one forms a price
 * text, and one fills the pass's reward slots from a configured reward row.
 */
#include "economy/store/StoreUtils.h"

#include "activities/pass/PassPeriodMgr.h"
#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "economy/rewards/RewardUtils.h"
#include "platform/core/Format.h"
#include "platform/scene/Node.h"

const cfbt_stores* StoreUtils::GetStoreCfg(std::string_view productId) {
    // Compares row by row and stops at the first match, so of two rows with the same product id
    // just one is found.
    for (const auto& [id, row] : DataCfg::cfbt_storess()) {
        if (row.productId_Android == productId) return &row;
    }
    return nullptr;
}

std::string StoreUtils::priceText(const cfbt_stores& row) {
    return row.price.empty() ? "$" + formatNumber(row.usd, "") : row.price;
}

void StoreUtils::setPassReward(const std::vector<Ref<Node>>& rewardsPa) {
    const cfbt_reward* row = PassPeriodMgr::ins().GetBuyRewards();
    std::vector<RewardData> items = row ? row->getRewardDatasOfShop() : std::vector<RewardData>();
    std::erase_if(items, [](const RewardData& reward) { return reward.type != RewardType::MyItem; });

    const auto hideCount = [](Ref<Node> cell, const RewardData&) { cell->at("num")->setActive(false); };
    for (size_t i = 0; i < rewardsPa.size(); ++i) {
        const Ref<Node>& slot = rewardsPa[i];
        slot->destroyChildren();
        // The last slot takes no item: with 4 slots and 5 items, slots 0 to 2 are filled, and slot
        // 3 is emptied and hidden.
        const bool isUsed = i < items.size() && i + 1 < rewardsPa.size();
        // For a room, count is the room's id and not an amount. An owned room hides its slot, and
        // the items after it do not move up.
        const bool isOwned =
            isUsed && items[i].itemType == MyItemType::Room && DB::Ancient().RewardRooms.Contains(items[i].count);
        slot->setActive(isUsed && !isOwned);
        if (isUsed) RewardUtils::setContentShowItems(slot, nullptr, {items[i]}, false, hideCount).front()->stretch();
    }
}
