/*
 * Answers whether a period of a chance game runs, from the range in its config row, the saved
 * times and the player's level, and whether a prize is owned already. RunsOn() first lets
 * RefreshTime() bring the saved times in line with the row, then judges by them.
 */
#include "chance/ChancePeriods.h"

#include "data/DB.h"
#include "data/modules/chance/IPeriodActivity.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "enums/MyItemType.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "rooms/DecorateManager.h"

void ChancePeriods::RefreshTime(DataCenter::IPeriodActivity& save, const std::string& openTime,
                                std::string_view complaint) {
    if (GUtils::SplitStringToStringList(openTime, '-').size() != 2) {
        Log::error("{}{}", complaint, openTime);
        return;
    }
    // Asked on every red dot, so only a change is written.
    const int64_t start = GUtils::getTimestamp(openTime, false), end = GUtils::getTimestamp(openTime, true);
    if (save.StartTime != start) save.StartTime = start;
    if (save.EndTime != end) save.EndTime = end;
}

bool ChancePeriods::IsLevelReached(int openLevel) {
    return DB::User().Level >= openLevel;
}

bool ChancePeriods::RunsOn(DataCenter::IPeriodActivity& save, const std::string* openTime, int openLevel,
                           std::string_view complaint) {
    if (!openTime) return false;
    RefreshTime(save, *openTime, complaint);
    // EndTime is the midnight after the last day, so that day counts in full. After an unreadable
    // range this compares with the times stored earlier.
    return IsLevelReached(openLevel) && save.EndTime >= GTimeServer::GetLocalTimeStamp();
}

bool ChancePeriods::isOpenToday(const std::string& openTime) {
    return GUtils::IsValidTime(openTime);
}

bool ChancePeriods::IsOwnedPrize(bool isMyItem, int rewardId, int rewardNum) {
    if (!isMyItem) return false;
    const auto kind = static_cast<MyItemType>(rewardId);
    // For rooms and decorations `rewardNum` is the id of the thing, not an amount.
    if (kind == MyItemType::Room) return DB::Ancient().RewardRooms.Contains(rewardNum);
    if (kind == MyItemType::DecorateReward) return DecorateManager::Instance().IsExistDecorate(rewardNum);
    return false;
}
