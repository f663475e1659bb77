#pragma once

// Every module of the save, in the order of every pass over them. A new module is one entry here, beside the include
// of its header in DB.cpp.
// clang-format off
#define SAVE_MODULES(X) \
    X(Account) X(Ads) X(AIRankRefresh) X(Ancient) X(Battle) X(BattleArea) X(BattlePass) X(Bingo) \
    X(CollectExchangeActivity) X(CollectLotteryActivity) X(CollectRankingActivity) X(CreatorGet) X(CreatorGift) \
    X(DailyEvent) X(DailyTask) X(Email) X(Exchange) X(Gift) X(GoldBlack) X(MapCreate) X(Order) X(OrderEvent) X(Pass) \
    X(Products) X(RankGoldBlackScore) X(Repo) X(Slot) X(StarRankingActivity) X(Store) X(StoreProduct) X(Story) \
    X(TaskEvent) X(Tower) X(Track) X(User) X(Vip) X(WeeklyCard) X(Wishing)
// clang-format on

namespace DataCenter {
#define SAVE_MODULE_CLASS(Module) class Module;
SAVE_MODULES(SAVE_MODULE_CLASS)
#undef SAVE_MODULE_CLASS
}  // namespace DataCenter

// The player's save, as one module for each feature. Include the header of the module that you use:
//
//   DB::User().Level = 5;   // written to the device, and sent to the server while logged in
//
// A module used before start-up has opened the save opens it, so that nothing is ever written over unread.
class DB {
public:
    // Creates the modules with their defaults. Does nothing when they exist.
    static void Init();
    static bool isReady();

#define SAVE_MODULE_ACCESSOR(Module) static DataCenter::Module& Module();
    SAVE_MODULES(SAVE_MODULE_ACCESSOR)
#undef SAVE_MODULE_ACCESSOR
};
