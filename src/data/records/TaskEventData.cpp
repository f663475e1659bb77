/*
 * Sets up task counters and the two records that group them, a board's daily event and its
 * generator quest. setProductId draws a task's item, which is handed to TaskEventData::reset; that
 * method draws the goal itself. The groups know their tasks by key, and a reward counts as claimed
 * once its key is in taskEventRewardGot.
 */
#include "data/records/TaskEventData.h"

#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

// A drawn goal is rounded down to a tidy number: to tens above a hundred, to hundreds above a thousand.
int tidyGoal(int goal) {
    // 1000 itself stays 1000, while 1234 becomes 1200 and 257 becomes 250.
    if (goal > 1000) return goal / 100 * 100;
    if (goal > 100) return goal / 10 * 10;
    return goal;
}

// The band of candidates for the player's level: the first whose top level reaches it, or else the last.
std::vector<int> bandFor(const std::string& bands, int level) {
    // Each band starts with its top level, which is removed at the end. With "10,101,102|20,201",
    // level 10 gets 101 and 102, and level 15 gets 201; so does level 30, as the last band stays
    // in `chosen`.
    const std::vector<std::string> parts = GUtils::SplitStringToStringList(bands, '|');
    std::vector<int> chosen;
    for (const std::string& part : parts) {
        chosen = GUtils::SplitStringToIntList(part, ',');
        if (!chosen.empty() && chosen.front() >= level) break;
    }
    if (!chosen.empty()) chosen.erase(chosen.begin());
    return chosen;
}

bool suitsBoard(int productId, BattleType board) {
    const cfbt_product* product = DataCfg::GetProduct(productId, false, false);
    if (!product || !product->isBelong(board, BattlePropertyType::Any)) return false;
    // A product without a row here has no line to check.
    const cfbt_productGoldBlack* goldBlack = DataCfg::cfbt_productGoldBlacks().find(productId);
    return !goldBlack || DB::Products().canCreateLine(board, goldBlack->whriteLine);
}

}  // namespace

TaskEventData& TaskEventData::reset(const std::string& newKey, const cf_taskEvent& cfg, BattleType board,
                                    int drawnProductId) {
    key = newKey;
    id = cfg.id;
    name = static_cast<TaskEventName>(cfg.nameEnum);
    type = cfg.type;
    needCount = getNeedCount(cfg);
    nowCount = 0;
    productId = drawnProductId > 0 ? drawnProductId : cfg.productId;
    itemType = cfg.itemType;
    battleType = board;
    isGotReward = false;
    return *this;
}

void TaskEventData::log() const {
    Log::error(
        "========>Name: {} TaskEventType: {} needCount: {} nowCount: {} productId: {} itemType: {} battleType: {}",
        enumName(name), enumName(type), needCount, nowCount, productId, enumName(itemType), enumName(battleType));
}

int TaskEventData::getNeedCount(const cf_taskEvent& cfg) {
    const std::vector<int> range = GUtils::SplitStringToIntList(cfg.needCountRange, '|');
    // No range means a goal of 1, and a single number is used without rounding.
    if (range.empty()) return 1;
    if (range.size() == 1) return range.front();
    // The bounds may come in either order: "30|10" gives 10 and 30.
    const auto [least, most] = std::minmax(range[0], range[1]);
    return tidyGoal(Random::shared().range(least, most + 1));
}

int TaskEventData::setProductId(const cf_taskEvent& cfg, BattleType board) {
    // A fixed item is accepted or refused; the random candidates are not tried in its place.
    if (cfg.productId > 0) {
        const cfbt_product* product = DataCfg::GetProduct(cfg.productId, false, true);
        if (product && product->isBelong(board, BattlePropertyType::Any)) return cfg.productId;
        Log::error("the product id: {} is not in battleType: {}", cfg.productId, enumName(board));
        return 0;
    }
    if (cfg.productRandomIds.empty()) return 0;
    std::vector<int> candidates = bandFor(cfg.productRandomIds, DB::User().Level);
    // The band is already chosen here, so one without a suitable item gives 0 instead of falling
    // back to another band.
    std::erase_if(candidates, [board](int productId) { return !suitsBoard(productId, board); });
    return candidates.empty() ? 0 : Random::shared().pick(candidates);
}

std::string TaskEventData::getKey(const cf_taskEvent& cfg, BattleType board) {
    return fmt::format("{}_{}", static_cast<int>(board), cfg.id);
}

void DailyEventData::reset(const cf_dailyEventLib& cfg, BattleType board) {
    constexpr int64_t secondsPerHour = 3600;
    id = cfg.id;
    finallyRewardId = cfg.rewardId;
    type = static_cast<DailyEventType>(cfg.type);
    taskEventKeys.clear();
    // Keys repeat when a row returns on the same board, so claims left here would mark the new
    // tasks as claimed.
    taskEventRewardGot.clear();
    isFinallyRewardGot = false;
    battleType = board;
    // The 64-bit constant makes the product 64-bit too; 24 hours add 86400.
    timestamp = GTimeServer::GetLocalTimeStamp() + cfg.continueHour * secondsPerHour;
    // The day on which the event starts, even when its end falls on a later one.
    finishDayOfYear = GTimeServer::Now().dayOfYear();
    isAutoPop = false;
}

bool DailyEventData::isClaimed(const std::string& key) const {
    return std::ranges::find(taskEventRewardGot, key) != taskEventRewardGot.end();
}

void CreatorGetData::reset(const cf_creatorGet& cfg, BattleType board) {
    id = cfg.id;
    finallyRewardId = cfg.rewardId;
    taskEventKeys.clear();
    taskEventRewardGot.clear();
    battleType = board;
    isFinallyRewardGot = false;
    isAutoPop = false;
    // The quest gets no end stamp; the reset itself opens it.
    isOpen = true;
}

bool CreatorGetData::isClaimed(const std::string& key) const {
    return std::ranges::find(taskEventRewardGot, key) != taskEventRewardGot.end();
}
