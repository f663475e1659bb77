#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Enum.h"

enum class ADPlacementInterstitial : int;
enum class ADPlacementReward : int;
enum class BagType : int;
enum class BattlePassType : int;
enum class BattleType : int;
enum class DailyEventType : int;
enum class DecorateUnlockType : int;
enum class EmailRewardActivityType : int;
enum class EmailType : int;
enum class MyItemType : int;
enum class OrderType : int;
enum class ScratchType : int;
enum class StoreType : int;
enum class WishingPopTab : int;
struct AdImpression;
struct RewardData;
struct StarRankingData;
struct cfbt_reward;

namespace DataCenter {
class User;
}

NAMED_ENUM(Home_Button_Type, Task = 0, Furnish = 1, Biography = 2, Handbook = 3, ShopButton = 4);

// The value of one analytics property. A member of an enumeration is reported by its name.
struct EventValue {
    EventValue(bool flag) : value(flag) {}
    EventValue(std::integral auto number) : value(static_cast<int64_t>(number)) {}
    EventValue(float number) : value(number) {}
    EventValue(double number) : value(number) {}
    EventValue(std::optional<double> number) {
        if (number) value = *number;
    }
    EventValue(std::string text) : value(std::move(text)) {}
    EventValue(std::string_view text) : value(std::string(text)) {}
    EventValue(const char* text) : value(std::string(text)) {}
    EventValue(NamedEnum auto member) : value(enumName(member)) {}
    // A saved field.
    template <class Field>
    requires requires(const Field& field) { field.Get(); }
    EventValue(const Field& field) : EventValue(field.Get()) {}

    // Nothing for an absent value.
    std::optional<std::string> text() const;

    std::variant<std::monostate, bool, int64_t, float, double, std::string> value;
};

// The one entry for analytics: the game calls a method for each fact, and that goes to the analytics service, the
// crash-report service and, for a few, the attribution service. Event names and keys are what the dashboards read,
// spelling included. Some events also keep saved counters.
class LogEvent {
public:
    using Words = std::string_view;
    using Rewards = const std::vector<RewardData>&;

    // Where a click happened.
    static constexpr const char* FrontPage = "FrontPage";
    static constexpr const char* GameScene = "GameScene";
    static constexpr const char* Shop = "Shop";

    static LogEvent& ins();

    // The start-up step.
    void Init();
    void InitExtra();
    static void setTaUserId();
    // Sends one of the queued board events.
    static void tickUpdate();

    // The builder. One bag serves every event and user property, so nothing else may be reported before `Send`.
    LogEvent& Track(Words eventName, bool useMyLevel = true, bool isNew = true);
    LogEvent& Add(Words key, EventValue value);
    LogEvent& MyLevel();
    LogEvent& IsNew();
    LogEvent& MyvipLevel();
    LogEvent& MyVipPoint();
    LogEvent& OpenScene();
    LogEvent& OpenPanel();
    void Send();
    // Leaves out the analytics service.
    void SendAF();
    static std::string getOpenScene();

    // User properties.
    void UserSet(Words key, EventValue value);
    void UserAdd(Words key, EventValue value);
    // Starts a batch, which `Add` fills.
    LogEvent& UserSetTrack();
    void UserSetTrackSend();

    // Milestones.
    void AF_LevelUp();
    void AF_AdRewardAD();
    void AF_InsertionADs();
    void AF_FurnishRoom(int roomId);
    void AF_TriggerPrice(float value);
    void AF_FirstLogin();
    void AF_NoADS();

    // Start, account, home, stories and mail.
    void Start_Login();
    void LoginDaily_Firstday();
    void LogIn_Click();
    void LogIn_choose(Words type);
    void LogIn_Finish();
    void LogIn_Out();
    void Login_Data_Now(const DataCenter::User& userData);
    void LogIn_Data_Choose(const DataCenter::User& userData, bool isLocal);
    void Back_FrontPage();
    void Home_Button_Click(Home_Button_Type Type);
    void Home_Icon_Click(Words Type);
    void Handbook_Open();
    void Item_Page_Switch(int pageID);
    void Room_Open();
    void Task_Open();
    void Game_Guide(int GuideID, bool IsFinished);
    void Story_Dialogue(int Dialogue_ID, Words DialogueType);
    void Story_Biography(int Biography_ID);
    void Email_Click();
    void Email_Open(Words emailID, EmailType emailType, EmailRewardActivityType activityType);
    void Email_Claim(Words emailID, EmailType emailType, Rewards rewards, EmailRewardActivityType activityType);
    void FaceBookFollowOpen();
    void FaceBookFollowClick();

    // The board. The first two are so frequent that they queue, and leave one a second.
    void Consume_Energy(int itemId);
    void Output_Item(int itemId, Words type);
    // `allValue` is the new count and `value` the change.
    void ItemChanged(MyItemType tp, int allValue, int value, Words tag);
    void Start_Begin_Game(bool isReopen);
    void New_Map_Create(BattleType battleType, int ProductCount, bool ReScenes, int ReNum);
    void Merge_Item(int dayId, int itemId);
    void Item_Drops(int id, int rank, int num);
    void Item_Use(Words itemType, int rank, int num);
    void Item_Get(Words itemType, int rank, Words type, int num);
    void Item_Ads();
    void Product_Tool_Use(int ToolId, int BlockType);
    void Product_Tool_Get(int ToolId, int BlockType, Words Type);
    void SleepProduction(int Output_Level, int Output_ID, int Day_ID, Words SleepType);
    // Sends nothing for an item that is no generator.
    void OutPut_Get(Words Type, int OutPutId);
    void OutPut_Sell(int OutPutId);
    void Bubble_Appear(bool isAd, int BubbleNum, int BubbleId);
    void Bubble_Get(bool isAd, int BubbleNum, int BubbleId);
    void Box_Open(Words OpenType, int OutPutNum, int OutPutGrade, int OutPutId);
    void RewardPop_Click(int RewardNum);
    void Product_Sell(int ProductId, int gold);
    void Product_Revocation(int ProductId);
    void Portal_Click();
    void Portal_Close_Click(Words Download, int64_t Time);
    void Scene_Click();
    void BackPack_Open(bool IsFull, int SceneNum);
    void BackPack_Buy(BagType bagType, bool IsFull, int SceneNum, Words Type);
    void BackPack_Store(int ProductId, bool IsFull, int SceneNum);
    void BackPack_Out(int ProductId);
    void Level_Up(int dayId, int levelId);

    // The gold-black collection.
    void BlackGoldItem_Production(int ItemId, Words Type);
    void BlackGold_Collection(int ItemId, int BlackScore, Words Type);
    void Goldbook_Open();
    void GoldBook_Item_Page_Switch(int pageId, int balckScore, int ProductCount);
    void BlackGoldExchange_Open();
    void BlackGoldExchange_Reward(int exchangeID);
    void BlackGoldAssets_Ranking_Open(int BlackScore, int RankNum, bool MakingList);

    // Orders and rooms.
    void Order_Completed(bool ReScenes, int dayId, int orderRole, int order_level, bool isRandows,
                         const std::vector<int>& targetItems, Rewards rewardItems, OrderType tp, int64_t time);
    void Order_Ads();
    void OrderSpecial_Show(int OrderSpecial_ID, Words type, int cost, bool isThief);
    void OrderSpecial_Finish(int OrderSpecial_ID, Words type, int cost, Words State, Words Reward_ID, bool isThief);
    // `Order` is the ordered ids, each followed by "|".
    void OrderLeave(int dayId, Words Order, Words LeaveType);
    void Day_Start(int OrderNum, Words OrderType, int Event_ID);
    void Day_Finish(int OrderNum, Words OrderType, int Event_ID, int star, Words RewardItem);
    void Task_Finish(int roomID, int step);
    void Room_Finish(int roomID);
    // `decorateID` is "thumb_<step>_<choice, from 1>".
    void Room_Decorative_Choices(int roomId, Words decorateID, DecorateUnlockType unlockType, bool isExtra);
    void Room_Reinstall_Open(int roomId);

    // The store. An item's `id` is "<kind or product>|<amount>".
    void Shoping_Open(StoreType tp);
    void Shoping_Commodity_Click(Words id);
    void Shoping_Commodity_Buy(Words id);
    void Shoping_Commodity_Reward(Words id, Words Dill_ID, const cfbt_reward& cfg);
    void Shoping_Item_Click(Words id, int price, Words ValueType);
    void Shoping_Item_Buy(Words id, int price, Words ValueType);
    void Shoping_Item_Reward(Words id, int price, Words ValueType);
    void Permutation_Click();
    void Permutation_Slot_Buy(int slotCount);
    void Permutation_Buy(int outPutId, int gemsCostCount);
    void Repo_Click(int outPutCount);
    void Repo_Buy(int outPutId, int gemsCostCount);

    // Offers, spending tiers and passes. Rewards given as words are their log text.
    void Gift_Show(Words Commodity_ID);
    void Gift_Click(Words Commodity_ID, Words clickPos);
    void Gift_Buy(Words Commodity_ID);
    void Branch_Gift_Click(int storeId, Words where);
    void Branch_Gift_Reward(int storeId, Words where, int taskId, Words taskItems);
    void Output_Gift_Click(int Store_ID);
    void Output_Gift_Reward(int Store_ID, Words rewards);
    void Output_Get_Click(int OutputGet_ID);
    void Output_Get_Reward(int OutputGet_ID, Words rewards, const std::vector<std::string>& taskKeys);
    void Week_Card_Open();
    void Week_Card_Cost(MyItemType ItemType, int buyNum);
    void Week_Card_Reward(int DayNum, int ClaimNum, Words TaskItem, MyItemType ItemType);
    void Week_Card_Callback(MyItemType ItemType, Words Type);
    void Vip_LevelUp(int vipLevelInterval, int currentLevel);
    void Vip_LevelDown(int vipLevelInterval, int currentLevel);
    void Brund_Pass_Open(BattlePassType battlePassType, int id);
    void Brund_Pass_Cost(BattlePassType battlePassType, int GradeNum, int UnlockNum, int CostNum);
    void Brund_Pass_Reward(BattlePassType battlePassType, int GradeNum, int ClaimNum, bool isFree);
    // The two events after it report this one's `Type`.
    void Brund_Pass_Click(BattlePassType battlePassType, int GradeNum, Words Type);
    void Brund_Pass_Buy(BattlePassType battlePassType, int GradeNum);
    void Brund_Pass_Callback(BattlePassType battlePassType, int GradeNum);

    // Rankings, chance games, the tower and daily tasks.
    void Activity_Ranking_Open(const std::vector<std::shared_ptr<StarRankingData>>& rankingDatas,
                               const StarRankingData& selfdata);
    void Activity_Ranking_Reward(const std::vector<std::shared_ptr<StarRankingData>>& rankingDatas,
                                 const StarRankingData& selfdata, const cfbt_reward& rewardCfg);
    void Candy_Collection_Open();
    void Candy_Collection_Reward(Words taskItem, int rankNum, int myTaskNum, int no1TaskNum);
    void Candy_Collection_Fail(int rankNum, int myTaskNum, int no1TaskNum);
    void Candy_Collection__Box_Reward(Words candyBox);
    void Scratch_Open(ScratchType type);
    void Scratch_Lottery(Words usedType, ScratchType type, int consumeVal);
    void Scratch_Refresh(bool isFree, ScratchType type, int GemConsumeNum);
    void Scratch_Reward(ScratchType type, Rewards datas, int rewardLevel);
    void Slot_Open();
    void Slot_Spin(Words UsedType);
    void Slot_Reward(Words RewardItems);
    void WishingPool_Open(WishingPopTab popTab);
    // The pool's level and the rewards that the player chose, as the wishing pool knows them.
    void WishingPool_WishClick(int wishPoolLevel, Words chooseRewardList);
    void WishingOptionalItems_Open(int showRewardCount, int wishPoolLevel);
    void WishingPool_Reward(Words rewardString, Words usedType);
    void TowerChallenge_Open();
    void TowerChallenge_Start();
    void TowerRoom_Open();
    void TowerRoom_Decorative_Choices();
    void TowerRoom_Finish();
    void Event_Task_Open(DailyEventType EventType);
    void Event_Task_Reward(DailyEventType EventType, int FinishNum, Words TaskItem, int Task_ID);
    void Event_Task_Finish(DailyEventType EventType, int FinishNum, Words TaskItem, int Event_ID);
    void Event_Task_End(DailyEventType EventType, int UnfinishedNum);
    void Event_Unfinished_Task(DailyEventType EventType, int Task_ID);
    void Day_Task_Open(int dayId);
    void Day_Task_Reward(int dayId, int completedCount, Words taskItems, Words taskIds);

    // Ads.
    void Ads_Click(ADPlacementReward placement);
    void Ads_Return(ADPlacementReward placement);
    // These two send nothing: an ad is counted by its impression.
    void Ads_Suc(ADPlacementReward) {}
    void Ads_Interstitial(ADPlacementInterstitial) {}
    void ad_sdk_postbacks(const AdImpression& impression);
    void Ads_Banner();
    void Ads_Interstitial(const AdImpression& impression);
    void Ads_Suc(const AdImpression& impression, Words rewardPlacement);
};
