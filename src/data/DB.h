#pragma once

namespace DataCenter {
class Account;
class Ads;
class AIRankRefresh;
class Ancient;
class Battle;
class BattleArea;
class BattlePass;
class Bingo;
class CollectExchangeActivity;
class CollectLotteryActivity;
class CollectRankingActivity;
class CreatorGet;
class CreatorGift;
class DailyEvent;
class DailyTask;
class Email;
class Exchange;
class Gift;
class GoldBlack;
class MapCreate;
class Order;
class OrderEvent;
class Pass;
class Products;
class RankGoldBlackScore;
class Repo;
class Slot;
class StarRankingActivity;
class Store;
class StoreProduct;
class Story;
class TaskEvent;
class Tower;
class Track;
class User;
class Vip;
class WeeklyCard;
class Wishing;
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

    static DataCenter::Account& Account();
    static DataCenter::Ads& Ads();
    static DataCenter::AIRankRefresh& AIRankRefresh();
    static DataCenter::Ancient& Ancient();
    static DataCenter::Battle& Battle();
    static DataCenter::BattleArea& BattleArea();
    static DataCenter::BattlePass& BattlePass();
    static DataCenter::Bingo& Bingo();
    static DataCenter::CollectExchangeActivity& CollectExchangeActivity();
    static DataCenter::CollectLotteryActivity& CollectLotteryActivity();
    static DataCenter::CollectRankingActivity& CollectRankingActivity();
    static DataCenter::CreatorGet& CreatorGet();
    static DataCenter::CreatorGift& CreatorGift();
    static DataCenter::DailyEvent& DailyEvent();
    static DataCenter::DailyTask& DailyTask();
    static DataCenter::Email& Email();
    static DataCenter::Exchange& Exchange();
    static DataCenter::Gift& Gift();
    static DataCenter::GoldBlack& GoldBlack();
    static DataCenter::MapCreate& MapCreate();
    static DataCenter::Order& Order();
    static DataCenter::OrderEvent& OrderEvent();
    static DataCenter::Pass& Pass();
    static DataCenter::Products& Products();
    static DataCenter::RankGoldBlackScore& RankGoldBlackScore();
    static DataCenter::Repo& Repo();
    static DataCenter::Slot& Slot();
    static DataCenter::StarRankingActivity& StarRankingActivity();
    static DataCenter::Store& Store();
    static DataCenter::StoreProduct& StoreProduct();
    static DataCenter::Story& Story();
    static DataCenter::TaskEvent& TaskEvent();
    static DataCenter::Tower& Tower();
    static DataCenter::Track& Track();
    static DataCenter::User& User();
    static DataCenter::Vip& Vip();
    static DataCenter::WeeklyCard& WeeklyCard();
    static DataCenter::Wishing& Wishing();
};
