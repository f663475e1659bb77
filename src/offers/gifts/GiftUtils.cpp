/*
 * Picks the row that a gear offers, checks it and turns it into a record or a dialog.
 * getConfigByGearType leads the choice: GetCanShowGiftIDList narrows the gear's rows to a price
 * band, the result is shuffled, and the first row that passes JudgeConfigCondition wins. newData
 * makes the dated record of a row, and pop hands row and record to the installed opener. That
 * opener is the only state held here and has to be set before pop can show anything; player data
 * is read from DB and left unchanged.
 */
#include "offers/gifts/GiftUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "board/areas/BattleAreaUtils.h"
#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/offers/Gift.h"
#include "data/player/Ancient.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "economy/vip/VipManager.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/ListExtend.h"
#include "offers/branch/GiftBranchManager.h"
#include "platform/core/Random.h"

namespace {

// The whole text has to be one number in int range: "12" and "-3" pass, while "", "12a", " 5" and
// an overflowing value throw. Callers catch this and treat the row as not offered.
int parseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(fmt::format("not a number: \"{}\"", text));
    return value;
}

// Kind 3 ignores its value, though the table must still give a number there. Kind 5 needs enough
// days played and nothing paid so far. An unknown kind fails, which keeps its row from being
// offered.
bool conditionHolds(int kind, int value) {
    switch (kind) {
        case 1: return DB::User().Level >= value;
        case 2: return DB::Ancient().getCurId() >= value;
        case 3: return DB::Gift().LevelupNow.Get();
        case 4: return BattleAreaUtils::GetUnlockedBranchBattleCount() >= value;
        case 5: return DB::Track().PlayDays >= value && DB::Track().PayAll.Get() == 0;
        default: return false;
    }
}

bool isEntry(const cf_gift& cfg, int storeId) {
    const cfbt_stores* store = DataCfg::cfbt_storess().find(storeId);
    if (!store) {
        Log::error("gift {}: no this cfbt_storess id: {}", cfg.id, storeId);
        return false;
    }
    // Branch gifts are judged by their tasks alone; the reward row of their store entry is not
    // looked up.
    if (cfg.giftGearType == GiftGearType::ConditionBranch) {
        if (GiftBranchManager::ins().GetGiftBranchRewardsConfigsByStoreId(store->id)) return true;
        Log::error("gift {}: the branch gift {} has no tasks", cfg.id, store->id);
        return false;
    }
    if (DataCfg::cfbt_rewards().find(store->rewardId)) return true;
    Log::error("gift {}: no this cfbt_rewards id: {}", cfg.id, store->rewardId);
    return false;
}

// A row is offered only with something for its dialog to show: a store row with its rewards (one of those that it
// lists, for the dialogs of several entries), and for the branch gift the tasks of its store row. Anything less is a
// fault of the tables, and offers nothing.
bool hasContent(const cf_gift& cfg) {
    if (cfg.storeIdMore.empty()) return isEntry(cfg, cfg.storeId);
    try {
        // The search stops at the first usable entry, so a malformed id matters only if it is
        // reached: with 5 usable, "5|x" holds, while "x|5" throws and offers nothing.
        return std::ranges::any_of(GUtils::SplitStringToStringList(cfg.storeIdMore, '|'),
                                   [&cfg](const std::string& id) { return isEntry(cfg, parseInt(id)); });
    } catch (const std::exception& problem) {
        Log::error("gift {}: {}", cfg.id, problem.what());
        return false;
    }
}

std::string bandText(const std::vector<int>& band) {
    std::string text;
    for (const int value : band) text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

}  // namespace

const cf_gift* GiftUtils::getGift(int id) {
    const cf_gift* cfg = DataCfg::cf_gifts().find(id);
    if (!cfg) Log::info("no this gift id:{}", id);
    return cfg;
}

std::vector<const cf_gift*> GiftUtils::GetGiftListConfigByGearType(GiftGearType gearType) {
    std::vector<const cf_gift*> rows;
    for (const auto& [id, row] : DataCfg::cf_gifts()) {
        if (row.giftGearType == gearType) rows.push_back(&row);
    }
    return rows;
}

std::vector<int> GiftUtils::GetCanShowGiftIDList(GiftGearType gearType) {
    // The product is cut to a whole number first, so 0.505 becomes 50 and takes the low band, and
    // 0.51 takes the high one. The gear plays no part in this draw.
    const bool isHigh = static_cast<int>(Random::shared().value() * 100) > 50;
    const std::vector<int>& band =
        isHigh ? VipManager::Instance().HighPackPrice() : VipManager::Instance().LowPackPrices();
    Log::info(isHigh ? "Vip 礼包类型{0} 命中高价值区间 : {1}" : "Vip 礼包类型{0} 命中低价值区间 : {1}",
              static_cast<int>(gearType), bandText(band));
    if (band.size() != 2) {
        Log::error("vip 礼包范围数量配置错误 ： {}", band.size());
        return {};
    }
    // The table may list the two bounds in either order; both count as inside the band.
    const int low = std::min(band[0], band[1]);
    const int high = std::max(band[0], band[1]);

    std::vector<const cf_gift*> rows = GetGiftListConfigByGearType(gearType);
    if (rows.empty()) {
        Log::error("礼包挡位类型未找到：{0}！！！！！！！", static_cast<int>(gearType));
        return {};
    }
    // Sorted by value so that the search for the nearest row below settles ties towards the
    // cheaper one.
    std::ranges::stable_sort(rows, {}, &cf_gift::vipReferValue);

    std::vector<int> ids;
    for (const cf_gift* row : rows) {
        if (row->vipReferValue >= low && row->vipReferValue <= high) ids.push_back(row->id);
    }
    if (!ids.empty()) return ids;

    const cf_gift* nearest = nullptr;
    int64_t nearestDistance = std::numeric_limits<int64_t>::max();
    for (const cf_gift* row : rows) {
        // No row lies inside the band here, so the distance to the closer bound is the gap to the
        // band. The subtraction is done in 64 bits so that extreme table values cannot overflow an
        // int.
        const int64_t distance =
            std::min(std::llabs(int64_t{row->vipReferValue} - low), std::llabs(int64_t{row->vipReferValue} - high));
        // Strictly less keeps the earlier row on a tie: for a band of 50 to 100 and rows of 30 and
        // 120, both are 20 away and 30 is chosen.
        if (distance < nearestDistance) {
            nearest = row;
            nearestDistance = distance;
        }
    }
    if (nearest && nearest->id != 0) {
        ids.push_back(nearest->id);
        Log::info("未找到符合价值区间的礼包  找到最近礼包ID : {0}  礼包类型： {1}", nearest->id,
                  static_cast<int>(gearType));
    }
    return ids;
}

// Band and order are drawn anew on each call, so two calls may return different rows; keep the
// result where the same row is needed. If all rows in the band fail their conditions, the result
// is null: the nearest row outside is used only for a band without rows.
const cf_gift* GiftUtils::getConfigByGearType(GiftGearType gearType) {
    std::vector<int> ids = GetCanShowGiftIDList(gearType);
    ListExtend::RandomSort(ids);
    for (const int id : ids) {
        const cf_gift* cfg = getGift(id);
        if (!cfg) continue;
        if (JudgeConfigCondition(*cfg)) {
            Log::info("命中礼包价值 ： {0}  礼包类型：{1}  礼包id : {2}", cfg->vipReferValue,
                      static_cast<int>(gearType), cfg->id);
            return cfg;
        }
        Log::info("尝试触发礼包类型 {0} 条件未通过", static_cast<int>(cfg->giftGearType));
    }
    return nullptr;
}

bool GiftUtils::JudgeConfigCondition(const cf_gift& cfg) {
    if (!GUtils::IsValidTime(cfg.openTime) || !hasContent(cfg)) return false;
    if (cfg.isOnceBuy && DB::Gift().BuyRecord.Contains(cfg.id)) return false;
    try {
        // All parts must hold: "1,10|2,3" asks for a user level of at least 10 and a current id of
        // at least 3. A part with fewer than two fields sets no condition, and fields after the
        // second are ignored.
        for (const std::string& part : GUtils::SplitStringToStringList(cfg.unlockCondition, '|')) {
            const std::vector<std::string> fields = GUtils::SplitStringToStringList(part, ',');
            if (fields.size() < 2) continue;
            if (!conditionHolds(parseInt(fields[0]), parseInt(fields[1]))) return false;
        }
    } catch (const std::exception& problem) {
        Log::error("{}", problem.what());
        return false;
    }
    return true;
}

Ref<Component> GiftUtils::pop(bool isAuto, const cf_gift* cfg, std::shared_ptr<GiftData> data, int productIdEx,
                              Callback<> noBuyCall, Callback<> closed) {
    // Lets callers pass the result of a lookup straight in; a missing row has already been logged
    // by getGift.
    if (!cfg) return nullptr;
    if (!*opener) {
        Log::error("gift {} has no dialog: nothing opens gift dialogs", cfg->id);
        return nullptr;
    }
    return (*opener)(isAuto, *cfg, std::move(data), productIdEx, std::move(noBuyCall), std::move(closed));
}

std::vector<std::pair<const cfbt_stores*, GiftData>> GiftUtils::getShowStoreGift() {
    std::vector<std::pair<const cfbt_stores*, GiftData>> list;
    const int64_t now = GTimeServer::GetLocalTimeStamp();
    for (const auto& [key, data] : DB::Gift().GiftData) {
        if (!data) continue;
        const cf_gift* cfg = DataCfg::cf_gifts().find(data->id);
        if (!cfg) continue;
        // Rows with an autoTime of -1 are listed without a look at the clock; the others need an
        // end that still lies ahead.
        if (cfg->autoTime != -1 && data->timeStamp <= now) continue;
        if (!cfg->autoShowShop) continue;
        const cfbt_stores* store = DataCfg::cfbt_storess().find(cfg->storeId);
        if (!store) continue;
        if (isAuto(data->giftGearType)) {
            // Each automatic offer goes to the very front, so they come out in reverse: stored as
            // A1, C, A2, they are listed as A2, A1, C. The records are copies, and changing them
            // leaves the stored offers alone.
            list.insert(list.begin(), {store, *data});
        } else {
            list.emplace_back(store, *data);
        }
    }
    return list;
}

std::shared_ptr<GiftData> GiftUtils::newData(const cf_gift& cfg, GiftGearType gearType) {
    auto data = std::make_shared<GiftData>();
    data->id = cfg.id;
    data->day = GTimeServer::Now().dayOfYear();
    // popCountAll keeps the day's full number, from which checkData refills popCount on a new day.
    data->popCount = data->popCountAll = cfg.autoPopDayCount;
    data->giftGearType = gearType;
    // autoTime is in hours: 24 puts the end 86400 seconds ahead. Below 1 no end is set.
    if (cfg.autoTime >= 1) data->timeStamp = GTimeServer::GetLocalTimeStamp() + int64_t{cfg.autoTime} * 3600;
    return data;
}

// At the exact second of its end an offer still counts as running, as in checkData.
bool GiftUtils::IsTimeOut(const GiftData& data) {
    return GTimeServer::GetLocalTimeStamp() > data.timeStamp;
}
