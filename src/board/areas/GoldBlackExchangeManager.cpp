#include "board/areas/GoldBlackExchangeManager.h"

#include "config/cf_const.h"
#include "data/DB.h"
#include "data/modules/board/GoldBlack.h"
#include "data/player/User.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeUtils.h"

COMPONENT(GoldBlackExchangeManager);

namespace {

constexpr int64_t never = -1;

int64_t nextRefreshDay() {
    return DB::GoldBlack().LastExchangeShopRefreshDay + cf_const::values().goldBlackExchangeShopRefreshTime;
}

}  // namespace

void GoldBlackExchangeManager::RefreshGoldBlackExchangeTimeData() {
    if (DB::User().Level < cf_const::values().timeLimitBranchSceneOpenLevel) return;
    DataCenter::GoldBlack& shop = DB::GoldBlack();
    const int64_t today = DateTimeExtend::TotalDays(GTimeServer::Now());
    if (shop.LastExchangeShopRefreshDay != never && today < nextRefreshDay()) return;
    shop.GoldExchangeDict.Clear();
    shop.LastExchangeShopRefreshDay = today;
}

int64_t GoldBlackExchangeManager::nextRefreshTime() {
    return nextRefreshDay() * GTimeUtils::DayTotalSecond;
}
