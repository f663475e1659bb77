#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "data/store/Saved.h"
#include "platform/core/Callback.h"

// Counts or signed changes by item kind, in the order added.
using ItemCounts = OrderedMap<MyItemType, int>;
// Why items changed, for analytics. An empty tag is reported; a change without one is not.
using ItemTag = std::optional<std::string>;

namespace DataCenter {

class IUser : public AbsDataModel {
public:
    SavedMap<MyItemType, int> Items{this, "items", None, Remote, startItems()};
    Saved<int> Level{this, "level", Save, Remote, 1};
    Saved<int> MapId{this, "mapId", Save, Remote, 1};
    // The stamp of the next energy refill, or 0 while energy is full.
    Saved<int64_t> EnergeTime{this, "energeTime", Save, Remote};
    // The finished guides of older saves.
    DBList<int> FinishTeachers{this, "finishTeachers", Save, Remote};
    Saved<bool> AdFree{this, "adFree", Save, Remote};
    Saved<int> EnergyDayBuyCount{this, "energyDayBuyCount", Save, Remote};
    Saved<int> RateCount{this, "rateCount", Save, Remote};
    Saved<int> GoldPigAmount{this, "goldPigAmount", Save, Remote};
    DBList<int> FinishTeacherIds{this, "finishTeacherIds", Save, Remote};
    Saved<bool> GoldPigAmountFullFirstEnterBattle{this, "goldPigAmountFullFirstEnterBattle", Save, Remote};
    Saved<bool> GoldPigUnlockFirstEnterBattle{this, "goldPigUnlockFirstEnterBattle", Save, Remote};
    Saved<bool> GoldPigAmountFullFirstEnterHome{this, "goldPigAmountFullFirstEnterHome", Save, Remote};
    Saved<int> EnergyBuyAllCount{this, "energyBuyAllCount", Save, Remote};
    Saved<int64_t> EnergeExtraTime{this, "energeExtraTime", Save, Remote};
    Saved<bool> DayFirstEnterActivityTrance{this, "dayFirstEnterActivityTrance", Save, Remote, true};
    Saved<bool> IsGetFaceBookFollowUsReward{this, "isGetFaceBookFollowUsReward", Save, Remote};
    Saved<bool> IsAutoPopFaceBookFollowUs{this, "isAutoPopFaceBookFollowUs", Save, Remote};
    Saved<bool> IsAutoPopLoginGuidePanel{this, "isAutoPopLoginGuidePanel", Save, Remote};
    // The stamp at which each kind of infinite energy ends, or 0.
    SavedMap<MyItemType, int64_t> EnergyInfiniteTime{this, "energyInfiniteTime", Save, Remote};
    Saved<bool> IsItemsSetOffset{this, "isItemsSetOffset", Save, Remote};
    // Minutes of infinite energy that wait for the server's time.
    SavedMap<MyItemType, int> EnergyInfiniteCache{this, "energyInfiniteCache", Save, Remote};
    DBList<int> FinishTeacherBig{this, "finishTeacherBig", Save, Remote};

private:
    static ItemCounts startItems();
};

// The player's items and level. Everything that the game grants or spends passes through here.
class User final : public IUser {
public:
    // Is given the kind, its new count, the change and the tag.
    using ItemListener = Callback<MyItemType, int, int, const std::string&>;

    int getItem(MyItemType tp) const { return Items.valueOr(tp); }

    // Applies all of the changes or none. With `forceUploadServer`, a gain of gems waits for the server to confirm
    // it, so neither callback may have run when this returns.
    void changeItems(ItemCounts datas, const ItemTag& tag = {}, Callback<> succAction = {}, bool isNotify = true,
                     Callback<> failAction = {}, bool forceUploadServer = true);
    void changeItem(MyItemType tp, int value, const ItemTag& tag = {}, Callback<> succAction = {}, bool isNotify = true,
                    Callback<> failAction = {}, bool forceUploadServer = true);
    // Products are passed over. Rooms and decorations are granted at once, whatever becomes of the rest.
    void changeItemsByRewards(const std::vector<RewardData>& datas, const ItemTag& tag = {}, Callback<> succAction = {},
                              bool isNotify = true, Callback<> failAction = {}, bool forceUploadServer = true);
    void setItem(MyItemType tp, int nowValue, const ItemTag& tag = {}, Callback<> succAction = {},
                 bool isNotify = true);
    void ClearItem(MyItemType itemType, const ItemTag& logTag = {});

    // Tells the listeners of a change that was made silently.
    void changeItemNotify(MyItemType tp, int value, const ItemTag& tag = {});
    void onChangeItemAdd(ItemListener listener);
    void onChangeItemRemove(const ItemListener& listener);

    bool isEnergeInfinite(MyItemType tp) const;
    void addEnergyBuyCount() { ++EnergyBuyAllCount; }
    // Spends the level's stars to reach the next one; `call` runs only if that happened.
    // The highest level of the tables.
    static int MaxLevel();
    void addLevel(Callback<> call = {});

    // Set a count with no check, side effect or listener.
    void _SetItem(MyItemType tp, int value);
    void _SetItemOnlyLocal(MyItemType tp, int value);

    void ReadLocalData() override;
    void WriteLocalData() override;
    void DelLocalData() override;

private:
    struct Change;

    bool checkBalance(ItemCounts& deltas) const;
    void applyAfterServer(const Change& change, Callback<> failAction);
    void apply(const Change& change, const ItemCounts& serverTotals);
    void notify(MyItemType tp, int count, int delta, const ItemTag& tag);

    std::vector<ItemListener> listeners;
};

}  // namespace DataCenter
