#pragma once

#include "enums/BattlePropertyType.h"

enum class MyItemType : int;
struct cf_towerLevel;

// The rules that differ between kinds of board.
struct GBattleConfig {
    // A tower board takes its order limits from the tower's current level, whose saved map it clears.
    static GBattleConfig of(BattlePropertyType type);

    // A generator's cool-down in seconds, less the tower's buff.
    int getCreatorCdWithBuff(int cd) const;
    // Rolls for a tower buff. Never true on other boards.
    bool BuffVerify(MyItemType buff) const;

    int MapRow = 9;
    int MapCol = 7;

    bool HasAdOrder = true;
    bool HasMergeGift = true;
    bool HasMergeCreate = true;
    bool HasClearOrder = true;
    bool HasOrderProductBuy = true;
    bool HasMaxProductOrder = true;
    bool HasNewLineOrder = true;
    bool HasAddOrderBubble = true;
    bool HasWithCommonProduct = true;
    bool HasAdFreeGiftThreeChoonseOne = true;
    bool HasBag = true;
    bool HasStore = true;
    bool HasOrderSpecial = true;
    bool HasGoldPigTip = true;
    bool HasBuilTip = true;
    bool HasDailyEvent = true;
    bool IsConfigProductOverride = false;
    bool IsConfigCreatorOverride = false;

    int OrderShowMaxCount = 0;
    bool OrderQualityRandom = false;
    int OrderFillRemainCount = 0;

    bool isTower = false;
    const cf_towerLevel* towerLevel = nullptr;

private:
    void standAlone();
};
