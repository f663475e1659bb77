#pragma once

#include <deque>
#include <memory>
#include <string>

#include "data/records/GiftData.h"
#include "data/store/Saved.h"
#include "enums/BattleType.h"

namespace DataCenter {

class IGift : public AbsDataModel {
public:
    // The offer of each gear, by `formatKey` of its number. Null means none.
    SavedMap<std::string, std::shared_ptr<::GiftData>> GiftData{this, "giftData", Save, Remote};
    SavedMap<std::string, int> GiftGearInfo{this, "giftGearInfo", Save, Remote};
    DBList<int> BuyRecord{this, "buyRecord", Save, Remote};
    // The automatic gear whose turn is next.
    Saved<GiftGearType> PopGearType{this, "popGearType", Save, Remote, GiftGearType::AutoHighValue};
    // The spending gear of older saves, until it is turned into VIP points.
    Saved<int> GiftGear{this, "giftGear", Save, Remote};
    Saved<int> ClickEnergyCountDay{this, "clickEnergyCountDay", Save, Remote};
    Saved<int> AdGiftDayPopCount{this, "adGiftDayPopCount", Save, Remote};
    // The running branch gift, or 0, and the orders finished since by board name.
    Saved<int> GiftBranchStoreId{this, "giftBranchStoreId", Save, Remote};
    SavedMap<std::string, int> GiftBranchOrderCount{this, "giftBranchOrderCount", Save, Remote};
    SavedMap<std::string, int> GiftBranchOrderSpecialCount{this, "giftBranchOrderSpecialCount", Save, Remote};
    SavedMap<std::string, int> GiftBranchReceivedRecord{this, "giftBranchReceivedRecord", Save, Remote};
    // Triggered gifts that wait, oldest first, and the one on offer.
    Saved<std::deque<EventGiftCacheInfo>> GiftEventCacheQueue{this, "giftEventCacheQueue", Save, Remote};
    Saved<std::shared_ptr<::GiftData>> CurrentShowEventInfo{this, "currentShowEventInfo", Save, Remote};
    Saved<bool> LevelupNow{this, "levelupNow", Save, Remote};
    Saved<bool> ReEnterGame{this, "reEnterGame", Save, Remote, true};
    Saved<int> ToDayAutoGiftFillCount{this, "toDayAutoGiftFillCount", Save, Remote};
};

// The gift packs and the branch gift.
class Gift final : public IGift {
public:
    std::shared_ptr<::GiftData> getGiftData(GiftGearType gear) const;
    void setGiftData(GiftGearType gear, std::shared_ptr<::GiftData> data);

    bool IsReceivedGiftBranchReward(int taskIndex) const;
    void ReceivedGiftBranchRewardByIndex(int taskIndex);
    void ResetAllReceivedRecord() { GiftBranchReceivedRecord.Clear(); }

    void AddGiftBranchOrderCount(BattleType battleType, int addCount);
    int GetGiftBranchOrderCount(BattleType battleType) const;
    void ResetAllGiftBranchOrderCount() { GiftBranchOrderCount.Clear(); }

    void AddGiftBranchOrderSpecialCount(BattleType battleType, int addCount);
    int GetGiftBranchOrderSpecialCount(BattleType battleType) const;
    void ResetAllGiftBranchOrderSpecialCount() { GiftBranchOrderSpecialCount.Clear(); }
};

}  // namespace DataCenter
