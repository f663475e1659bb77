#pragma once

#include "platform/core/Enum.h"

// The tutorial guides: special ones point at a control, product ones at an item on the board.
// clang-format off
NAMED_ENUM(TeacherType,
    Special_OrderFinish = 100, Special_DeskClick = 101, Special_LevelUp = 102, Special_MoveBag = 103,
    Special_OpenStore = 104, Special_OpenPeopleLeave = 105, Special_SpecialOrder = 111, Special_BattleChoose = 112,
    Special_Build_HomeClick = 201, Special_Build_TaskClick = 202, Special_Build_BuildClick = 203,
    Special_Build_GameClick = 204, Special_Product_Items_click = 205, Special_BagClick = 206,
    Special_BagProductClick = 207, NewTimeRoomClick1 = 208, NewTimeRoomClick2 = 209, NewTimeRoomClick3 = 210,
    NewTimeRoomClick4 = 211, DoorBackMain = 212, GoBranchBattle1 = 213, GoBranchBattle2 = 214, BuildRoom = 215,
    FreeSpeedup = 216, ThiefOrder = 217, ChooseGift1 = 218, ChooseGift2 = 219, ChooseGift3 = 220,
    Special_BagCreatorClick = 221, Special_DayTaskClick = 222, Special_DayTaskReceiveReward = 223,
    Special_BagReClick = 224, Special_BagReProductClick = 225, Special_RepoClickButtonStore = 226,
    Special_RepoClickToggleProductOutput = 227, Special_RepoClickButtonRepo = 228,
    Special_SelectDecorateClick = 229, Special_ConfirmDecorateClick = 230, Special_BingoBoxSelect = 234,
    Special_CollectLotteryOpen = 235, Special_CollectExchangeSelect = 236, Special_CollectExchangeConfirm = 237,
    Special_OpenGoldBlackExchange = 238, Special_LookGoldBlackScore = 239,
    Special_GoldBlackExchangeRefreshTime = 240, Special_GoldBlackPopGuideCollect = 241,
    Special_GoldBlackViewGuideCollect = 242, Special_GoldBlackBookClick = 243,
    Special_GoldBlackBookCollectProgress = 244, Special_BookPanelGoldBlackScoreLook = 245,
    Special_BookPlayGuideClick = 246, GoldBlackCreatorClick = 247, GoldBlackProductMerge = 248,
    GoldBlackEnter1 = 249, GoldBlackEnter2 = 250, Special_WishEntrance = 251, Special_WishPassRewardDes = 252,
    Special_WishTabClick = 253, Special_WishCoinDes = 254, Special_WishValueDes = 255,
    Special_WishChooseClick = 256, Special_WishChooseGood1Select = 257, Special_WishChooseGood2Select = 258,
    Special_WishChooseConfirm = 259, Special_WishClick = 260, TowerOpen = 261, TowerDesc = 262,
    TowerBattleDesc = 263, TowerSkillDesc = 264, TowerRoomOpen = 265, TowerRoomBuild = 266, TowerRankOpen = 267,
    TowerRankStepRewardGet = 268, Invalid = 999, Product_Click = 1001, Product_Drag = 1002, Product_Operate = 1003);
// clang-format on
