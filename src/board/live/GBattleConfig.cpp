/*
 * Builds the rules a board runs under and applies tower buffs to them. `of` starts from the
 * header's defaults and switches extras off by kind of board, reading the current level from
 * `TowerManager` for a tower. The two buff methods also ask `TowerManager`, but only when
 * `isTower` is set.
 */
#include "board/live/GBattleConfig.h"

#include "config/cf_const.h"
#include "config/rows/RankingRows.h"
#include "enums/MyItemType.h"
#include "platform/core/Random.h"
#include "rankings/tower/TowerManager.h"

namespace {

constexpr int towerSide = 7;

}  // namespace

GBattleConfig GBattleConfig::of(BattlePropertyType type) {
    GBattleConfig config;
    config.OrderShowMaxCount = cf_const::values().orderMaxCount;
    if (type == BattlePropertyType::GoldBlack) config.standAlone();
    // A gold-black board leaves here, so it keeps the default 9 by 7 map and the daily event.
    if (type != BattlePropertyType::Tower) return config;

    config.standAlone();
    config.isTower = true;
    config.MapRow = config.MapCol = towerSide;
    config.HasDailyEvent = false;
    config.OrderQualityRandom = true;
    config.towerLevel = TowerManager::ins().getLevelCfg();
    // Without a level row the order cap stays at `orderMaxCount` and no map data is cleared.
    if (config.towerLevel) {
        config.OrderShowMaxCount = config.towerLevel->orderShowCountMax;
        config.OrderFillRemainCount = config.towerLevel->OrderFillRemainCount;
        TowerManager::ins().clearMapData(config.towerLevel->battleType);
    }
    return config;
}

// Tower and gold-black boards have items of their own, and none of the extras around the main game.
void GBattleConfig::standAlone() {
    HasAdOrder = HasClearOrder = HasOrderProductBuy = HasMaxProductOrder = HasNewLineOrder = HasOrderSpecial = false;
    HasMergeGift = HasMergeCreate = HasAddOrderBubble = HasAdFreeGiftThreeChoonseOne = false;
    HasWithCommonProduct = HasBag = HasStore = HasGoldPigTip = HasBuilTip = false;
    IsConfigProductOverride = IsConfigCreatorOverride = true;
}

int GBattleConfig::getCreatorCdWithBuff(int cd) const {
    if (!isTower) return cd;
    const int64_t percent = TowerManager::ins().getBuffValue(MyItemType::BuffCreatorCdLess);
    // A cool-down of 60 with a buff of 25 loses 60 * 25 / 100 = 15 and becomes 45. The division
    // drops fractions, so 3 stays 3, and the result is at least 1.
    return static_cast<int>(std::max<int64_t>(1, cd - cd * percent / 100));
}

bool GBattleConfig::BuffVerify(MyItemType buff) const {
    const int value = isTower ? TowerManager::ins().getBuffValue(buff) : 0;
    return value != 0 && Random::shared().range(0, 101) < value;
}
