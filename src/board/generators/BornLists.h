#pragma once

#include <string_view>

#include "config/queries/CfgProductUtils.h"

// The lists that a generator's items are born from, as the player's boards allow.
struct BornLists {
    // `CfgProductUtils::getCreateProductBornDatas2`, but a gold-black chest holds only what the board can make.
    static CfgProductUtils::BornList getCreateProductBornDatas(bool isBoxGoldBlack, BattleType battleType,
                                                               std::string_view productstr,
                                                               const CfgProductUtils::CreatorFilter& creatorIds = {});
};
