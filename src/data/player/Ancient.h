#pragma once

#include <memory>
#include <string>

#include "data/records/AncientData.h"
#include "data/store/Saved.h"

namespace DataCenter {

class IAncient : public AbsDataModel {
public:
    // The started rooms of one board, by `formatKey` of their id.
    using Rooms = OrderedMap<std::string, std::shared_ptr<AncientData>>;

    SavedMap<BattleType, Rooms> SaveAncientData{this, "saveAncientData", None, Remote};
    SavedMap<BattleType, int> SaveCurAncientId{this, "saveCurAncientId", Save, Remote};
    // The board whose rooms the home screen shows.
    Saved<BattleType> CurBattleType{this, "curBattleType", Save, Remote};
    DBList<int> RewardRooms{this, "rewardRooms", Save, Remote};
    // The rooms whose finish reward was granted.
    DBList<int> GotRewards{this, "gotRewards", Save, Remote};
    // Decorations unlocked before their room was started.
    DBList<int> LockAncientDecorateList{this, "lockAncientDecorateList", Save, Remote};
    // The index of the records on the device.
    SavedMap<std::string, BattleType> SaveAncientKey{this, "saveAncientKey", None, Remote};
};

// The renovation of every board's rooms. Each room is stored and posted on its own.
class Ancient final : public IAncient {
public:
    using Room = std::shared_ptr<AncientData>;

    Rooms& getDatas(BattleType battleType);
    // The stored record, or else a new one that is not stored. Null for a room that the board does not have.
    Room getOneData(BattleType battleType, int ancientId) { return addNewData(battleType, ancientId, false); }
    Room addNewData(BattleType battleType, int ancientId, bool saveNew = true);
    // The record of the board's current room, which this starts if need be.
    Room getNewestData(BattleType battleType);
    // The stored record of a room on whichever board, or null. The record names its board.
    Room GetUnlockAncientData(int ancientId) const;

    int getCurId() { return getCurId(CurBattleType); }
    int getCurId(BattleType battleType);
    // Refuses a board without rooms.
    bool setCurBattleType(BattleType battleType);

    int getFinishRoomCount() const;
    bool checkFinishRoom(int roomId) const;
    // Whether a room is to be shown as finished.
    bool IsAncientFinish(const Room& record, bool isReview) const;
    bool IsHasNewAncientCanUnlock(const Room& record) const;

    // Moves the main board on from a finished room.
    void CheckEnterNewAncient();
    void SetAncientFinishData(const Room& record, bool isHasNewAncient);
    // The step must be the very object that the room's open steps hold.
    void setStepFinish(std::shared_ptr<AncientStepData> stepData);
    void clearBeforeFinishStep(BattleType battleType, const Room& record);
    void clearAnimSteps(BattleType battleType, int ancientId);

    void saveData(const Room& record) { _saveData(record, true); }
    void _saveData(const Room& record, bool isSend);

    // Gives decoration choices to the records of saves that had none. Needs the tables.
    void CompatibilityDecorateData();
    // Finishes every room, for developers. Returns a line that lists them.
    std::string GMFinishAllRoom();

    void ReadLocalData() override;
    void WriteLocalData() override;
    void DelLocalData() override;

private:
    std::vector<Room> allRooms() const;
    void enterRoom(BattleType battleType, int ancientId);
    void takeOverWholeBoard(BattleType battleType);
    void CheckUnlockDefaultDecorateID(AncientData& record, int stepId);
};

}  // namespace DataCenter
