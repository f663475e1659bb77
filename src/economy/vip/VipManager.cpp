/*
 * Keeps the player's VIP score and derives from it the tier that sets pack prices and ad counts.
 * Purchases raise the score, and days that pass without one lower it by the tier's daily amount.
 * Score and dates are saved, while the tier is a cached pointer into the config table, so it has
 * to be refreshed when the score changes. InitVipData must run before UpdateStatus, which would
 * otherwise work with unset dates. Dates are day numbers taken from the device's clock.
 */
#include "economy/vip/VipManager.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/offers/Gift.h"
#include "data/player/Ads.h"
#include "data/player/Vip.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeUtils.h"
#include "platform/core/Strings.h"
#include "services/analytics/LogEvent.h"

namespace {

constexpr int64_t notSet = -1;

int64_t today() {
    return DateTimeExtend::TotalDays(GTimeUtils::deviceNow());
}

void reportPoints() {
    LogEvent::ins().UserSet("NowVipPoint", DB::Vip().Point.Get());
}

// Starts from the lowest tier, so a score below every minimum still gets one, and the table's
// order does not matter. With minimums of 0, 50 and 200, a score of 120 gives the tier of 50. Null
// only if the table is empty.
const cfg_vipLevel* tierOf(int points) {
    const std::vector<cfg_vipLevel>& tiers = DataCfg::cfg_vipLevels();
    if (tiers.empty()) return nullptr;
    const cfg_vipLevel* best = &*std::ranges::min_element(tiers, {}, &cfg_vipLevel::minPoint);
    for (const cfg_vipLevel& tier : tiers) {
        if (tier.minPoint <= points && tier.minPoint > best->minPoint) best = &tier;
    }
    return best;
}

// Older saves ranked the player in one of four gift gears, each of which stands for a quarter of the tiers.
void convertGiftGear() {
    constexpr int gearCount = 4;
    const std::vector<cfg_vipLevel>& tiers = DataCfg::cfg_vipLevels();
    const int quarters = std::clamp(DB::Gift().GiftGear - 1, 0, gearCount - 1);
    // Rounds up: with 10 tiers, gear 1 gives level 0, gear 2 gives (10 + 3) / 4 = 3 and gear 3
    // gives (20 + 3) / 4 = 5.
    const int level = (quarters * static_cast<int>(tiers.size()) + gearCount - 1) / gearCount;
    const auto tier = std::ranges::find(tiers, level, &cfg_vipLevel::level);
    if (tier == tiers.end()) return;

    // One day's reduction is added on top, so that the first one still leaves the player in the
    // tier: with a minimum of 100 and a reduction of 10, the score starts at 110 and falls to 100.
    DB::Vip().Point = tier->minPoint + tier->pointDailyReduce;
    Log::debug("VIP 映射到VipLevel : {0} 分数：{1} ", level, DB::Vip().Point);
    reportPoints();
    // A gear other than 0 marks a save still to be converted, so this keeps it from happening
    // twice.
    DB::Gift().GiftGear = 0;
}

// Counts of 3 for placement 1 and 5 for placement 2 give "1-3|2-5".
std::string countsText(const OrderedMap<int, int>& counts) {
    std::vector<std::string> entries;
    for (const auto& [placement, count] : counts) entries.push_back(fmt::format("{0}-{1}", placement, count));
    return strings::join(entries, "|");
}

}  // namespace

void VipManager::InitVipData() {
    DataCenter::Vip& vip = DB::Vip();
    if (DB::Gift().GiftGear != 0) {
        // A negative score means that none was ever set. A score of 0 is a real one and stays.
        convertGiftGear();
    } else if (vip.Point < 0) {
        vip.Point = cf_const::values().vipAndroidStartPoint;
        reportPoints();
    }
    // Dates start at today, so a new save is not charged for days before it existed.
    if (vip.LastPurchaseDate == notSet) vip.LastPurchaseDate = today();
    if (vip.LastReducePointDate == notSet) vip.LastReducePointDate = today();
}

void VipManager::UpdateStatus() {
    DataCenter::Vip& vip = DB::Vip();
    // The tier is not saved, and the daily reduction below depends on it.
    if (!_currentLevel) RefreshCurrentLevel();
    // A date of today or later, as a purchase sets it, takes nothing off. From day 10 to day 12
    // there are two reductions.
    if (const int64_t now = today(); vip.LastReducePointDate < now) {
        // A score of 0 cannot fall, which also ends the walk from a date that is absurdly long ago.
        for (int64_t day = std::max<int64_t>(vip.LastReducePointDate, 0); day < now && vip.Point != 0; ++day) {
            vip.Point.Edit() = std::max(vip.Point - CurrentLevel().pointDailyReduce, 0);
            // The tier is looked up again during the walk, since a lower one may reduce by another
            // amount. If a tier from 100 takes 10 a day and the one below takes 3, then 105
            // becomes 95 and then 92.
            if (vip.Point < CurrentLevel().minPoint) RefreshCurrentLevel();
        }
        vip.Point.Save();
        vip.LastReducePointDate = now;
    }
    reportPoints();
}

// Bought on day 100, both dates become 101, so day 102 is the first to lower the score.
void VipManager::OnProductPurchased(const cfbt_stores& storeConfig) {
    DataCenter::Vip& vip = DB::Vip();
    // Rounded up to whole points: a price of 4.99 adds 5.
    vip.Point += static_cast<int>(std::ceil(storeConfig.usd));
    // Neither today nor tomorrow decays.
    vip.LastReducePointDate = vip.LastPurchaseDate = today() + 1;
    reportPoints();
    RefreshCurrentLevel();
}

void VipManager::RefreshCurrentLevel() {
    const int before = _currentLevel ? _currentLevel->level : 0;
    _currentLevel = tierOf(DB::Vip().Point);
    const int level = CurrentLevel().level;
    LogEvent::ins().UserSet("VipLevel", level);
    // A jump over several tiers is one event: from level 2 to 5 it reports 3 and 5.
    if (level > before) LogEvent::ins().Vip_LevelUp(level - before, level);
    if (level < before) LogEvent::ins().Vip_LevelDown(before - level, level);
}

const cfg_vipLevel& VipManager::CurrentLevel() const {
    // Stands in when the config has no tiers. It is static because a reference to it is returned.
    static const cfg_vipLevel noTier{.interstitialAdCD = -1};
    return _currentLevel ? *_currentLevel : noTier;
}

bool VipManager::IsDownGrade() const {
    // A purchase stores the following day, so the difference can be -1. With a count of 7, a
    // purchase on day 100 stores 101 and the downgrade begins on day 108.
    return today() - DB::Vip().LastPurchaseDate >= CurrentLevel().downGradeDayCount;
}

bool VipManager::IsAdDownGrade() const {
    // Has a day count of its own, so ad counts and pack prices may fall back on different days.
    return today() - DB::Vip().LastPurchaseDate >= CurrentLevel().adDownGradeDayCount;
}

const std::vector<int>& VipManager::LowPackPrices() const {
    return IsDownGrade() ? CurrentLevel().downLowPackPrice : CurrentLevel().lowPackPrice;
}

const std::vector<int>& VipManager::HighPackPrice() const {
    return IsDownGrade() ? CurrentLevel().downHighPackPrice : CurrentLevel().highPackPrice;
}

OrderedMap<int, int> VipManager::GetRewardAdDict() const {
    return IsAdDownGrade() ? CurrentLevel().GetDownRewardAdDict() : CurrentLevel().GetRewardAdDict();
}

int VipManager::ToDayTotalAdCount() const {
    return IsAdDownGrade() ? CurrentLevel().downTotalAdCount : CurrentLevel().totalAdCount;
}

std::string VipManager::LowPriceString() const {
    // Prices of 5 and 10 give "5-10". The downgrade is already taken into account.
    return strings::join(LowPackPrices(), "-");
}

std::string VipManager::HighPriceString() const {
    return strings::join(HighPackPrice(), "-");
}

std::string VipManager::GetResidueAdsCountString() const {
    return countsText(DB::Ads().ResidueAdsCountDict);
}

std::string VipManager::GetTotalAdsCountString() const {
    return countsText(DB::Ads().TodayMaxAdsCountDict);
}
