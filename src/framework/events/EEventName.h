#pragma once

#include "platform/core/Enum.h"

// The keys of the event bus, with the arguments that each carries. Values are fixed; some are only reserved.
// clang-format off
NAMED_ENUM(EEventName,
    NONE = 0,
    MyItemNotEnough = 1,                            // MyItemType that ran short
    LevelUp = 2,
    bt_bagNewSlot = 3,                              // int row, std::string kind of cost
    IapInitSucc = 4,
    IapBuyCallBack = 5,                             // bool success, const cfbt_stores*
    BattleSideRefresh = 6,
    RewardPopDestory = 7,
    StarRankingActivity_New = 8,
    PassGet = 9,
    FoodTowerRenascence = 10,
    FoodTowerExit = 11,
    FoodTowerOpenCard = 12,
    FoodTowerLeftFreeDrawCountChange = 13,
    DecorationActivityRankingChange = 14,
    CollectRankingActivityRefresh = 15,
    DiscountTurnTableLeftFreeDrawCountChange = 16,
    DailyTaskFinishCountChange = 17,
    DailyTaskEnterNewDay = 18,
    DailyTaskReceivedReward = 19,                   // int task taken, int task to show next
    Guest_Login = 20,                               // GuestLoginState
    LoginFinishReadData = 21,                       // the save read from the server
    LoginOrDeleteAccount = 22,
    LogOutAccount = 23,
    CloseBag = 24,
    IsShowTopBarAllBtns = 25,                       // bool show
    IsShowHomeBottom = 26,                          // bool show, bool review mode
    OnActivityEntranceInfoChange = 27,
    OnSellProduct = 28,                             // int product id
    OnNewAncientUnlock = 29,                        // BattleType, int room id, bool a new room opened
    OnDecorateSelectIndexChange = 30,               // int room id, int step, int choice
    OnDecorateIndexModifyConfirm = 31,              // int room id, int step, int choice
    OnNewDecorateUnlock = 32,
    OnReselectStatusChange = 33,                    // bool reselect mode on
    OnReselectPanelVisible = 34,                    // bool visible
    OnGetFaceBookFollowUsReward = 35,
    OnPassBuy = 36,                                 // BattlePassType
    BattlePassLevelUnlockProgress = 37,             // int current pass level
    BattlePassLevelUnlock = 38,                     // int pass level
    PassLevelRewardGet = 39,
    OnPassExpChange = 40,                           // BattlePassType
    OnPassEnd = 41,
    OnGiftButtonRefresh = 42,
    CreatorRefreshPopData = 43,                     // BattleType
    OnEmailStatusChange = 44,
    OnReceiveNewEmail = 45,
    OnBagRefresh = 46,
    OnLanguageChange = 47,
    OnLoadingProgressChange = 48,                   // float fraction
    OnWeeklyStatusChange = 49,
    OnTeacherFinishedClose = 50,                    // int guide id
    OnGoldBlackCollectDetailsClose = 51,
    OnWishingRewardListChange = 52,
    OnWishChooseClick = 53,                         // Ref<UIWishChooseRewardItem>
    OnWishActivityEnd = 54,
    OnGoldBlackNewGetListChange = 55,
    UpdateUserItems = 56,
    TowerRoomStepFinish = 57,                       // bool the room is finished, int room id
    TowerRoomNewBuild = 58,                         // int room id
    OnBoardNews = 59,                               // BoardNews
    OnRoomsChanged = 60,                            // a room was unlocked: the home's rooms button looks again
    OnHomePlayGuide = 61,                           // TeacherType of a guide to the home's play button
    OnOrderEventNews = 62,                          // OrderEventNews
    OnBagOverflow = 63,                             // OrderedMap<int, int> of ids sent to the desk, and to the board,
                                                    // each with its count, as the bag could not take them
    OnOrderNews = 64,                               // OrderNews
    OnOfferNews = 65,                               // OfferNews
    OnChanceNews = 66,                              // ChanceNews
    OnRankingNews = 67,                             // RankingNews
    OnActivityNews = 68,                            // ActivityNews
    OnRoomNews = 69,                                // RoomNews
    OnEconomyNews = 70                              // EconomyNews
);
// clang-format on
