/*
 * Keeps the rooms that the player decorates, by board and room id, and the room each board is in.
 * Rooms live in `SaveAncientData`; each is also stored on the device under a key of its own, with
 * `SaveAncientKey` as the index that finds it again. `ReadLocalData` loads the index, the records
 * and then the older whole-board form. Progress runs through `setStepFinish`, `enterRoom` moves a
 * board on, and the limits come from the room tables.
 */
#include "data/player/Ancient.h"

#include "config/DataCfg.h"
#include "config/queries/BtConfigManager.h"
#include "config/queries/RoomTables.h"
#include "config/rows/RoomRows.h"
#include "data/SaveHooks.h"
#include "data/store/AssembleDB.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "platform/core/Lists.h"

namespace DataCenter {
namespace {

constexpr const char* indexKey = "saveAncientKey";
constexpr const char* recordsKey = "saveAncientData";
constexpr float takeOverDelaySeconds = 0.1f;

// Older versions kept all rooms of a board under this key.
std::string boardKey(BattleType battleType) {
    return fmt::format("{}.{}", recordsKey, battleType);
}

std::string recordKey(BattleType battleType, const std::string& roomKey) {
    return boardKey(battleType) + "." + roomKey;
}

int highestRoomId(BattleType battleType) {
    int lowest = 0;
    return RoomTables::getAncientMax(battleType, lowest);
}

// Saves from before step 0 existed are past it as soon as they show any progress.
bool hasPassedStepZero(const AncientData& room, const cf_ancient_step& stepZero) {
    if (!room.finishSteps.empty()) return true;
    const std::vector<int> following = RoomTables::getGroupSteps(room.battleType, room.ancientId, stepZero.nextGroup);
    return std::ranges::any_of(room.openSteps,
                               [&](const auto& open) { return lists::contains(following, open->Step()); });
}

}  // namespace

Ancient::Rooms& Ancient::getDatas(BattleType battleType) {
    return SaveAncientData.Edit().getOrAdd(battleType);
}

std::vector<Ancient::Room> Ancient::allRooms() const {
    std::vector<Room> all;
    for (const auto& [board, rooms] : SaveAncientData) {
        for (const auto& [key, room] : rooms) {
            if (room) all.push_back(room);
        }
    }
    return all;
}

Ancient::Room Ancient::addNewData(BattleType battleType, int ancientId, bool saveNew) {
    // A stored room comes back even if the tables no longer have it; only a new one needs a row.
    if (Room stored = getDatas(battleType).valueOr(formatKey(ancientId))) return stored;
    if (!RoomTables::getAncientCfg(battleType, ancientId)) return nullptr;
    const Room room = std::make_shared<AncientData>(ancientId, battleType);
    // Without `saveNew` the record belongs to the caller alone, and asking again makes another,
    // until one is saved.
    if (saveNew) {
        saveData(room);
        SaveHooks::installed().roomAdded();
    }
    return room;
}

Ancient::Room Ancient::getNewestData(BattleType battleType) {
    return addNewData(battleType, getCurId(battleType));
}

Ancient::Room Ancient::GetUnlockAncientData(int ancientId) const {
    for (const auto& [board, rooms] : SaveAncientData) {
        if (Room room = rooms.valueOr(formatKey(ancientId))) return room;
    }
    return nullptr;
}

int Ancient::getCurId(BattleType battleType) {
    const int stored = SaveCurAncientId.Edit().getOrAdd(battleType);
    int lowest = 0;
    const int highest = RoomTables::getAncientMax(battleType, lowest);
    // With rooms 3 to 9, a stored 0 becomes 3 and a stored 12 becomes 9. Bounds below 1 are
    // ignored, so a board without rooms keeps its number.
    if (highest >= 1 && stored > highest) {
        SaveCurAncientId.Set(battleType, highest);
    } else if (lowest >= 1 && stored < lowest) {
        SaveCurAncientId.Set(battleType, lowest);
    }
    return SaveCurAncientId.at(battleType);
}

bool Ancient::setCurBattleType(BattleType battleType) {
    if (BtConfigManager::GetCf_ancients(battleType).empty()) return false;
    CurBattleType = battleType;
    return true;
}

int Ancient::getFinishRoomCount() const {
    return static_cast<int>(std::ranges::count_if(allRooms(), &AncientData::finish));
}

bool Ancient::checkFinishRoom(int roomId) const {
    return std::ranges::any_of(allRooms(), [&](const Room& room) { return room->ancientId == roomId && room->finish; });
}

bool Ancient::IsAncientFinish(const Room& record, bool isReview) const {
    // The flag alone is not enough: a normal step still open keeps the room unfinished, and a
    // review never counts as finished.
    return record && !isReview && record->finish && !record->IsOpenStepContainNormalStep();
}

bool Ancient::IsHasNewAncientCanUnlock(const Room& record) const {
    return record->ancientId < highestRoomId(record->battleType);
}

void Ancient::enterRoom(BattleType battleType, int ancientId) {
    // Set first, so that the hook finds the new room as the current one.
    SaveCurAncientId.Set(battleType, ancientId);
    SaveHooks::installed().roomEntered(ancientId);
}

void Ancient::CheckEnterNewAncient() {
    const Room room = getOneData(BattleType::battle, getCurId(BattleType::battle));
    // Room ids are taken to run without gaps: after 5 comes 6, if the highest id is above 5.
    if (room && room->finish && IsHasNewAncientCanUnlock(room)) enterRoom(BattleType::battle, room->ancientId + 1);
}

void Ancient::SetAncientFinishData(const Room& record, bool isHasNewAncient) {
    // Comes before `enterRoom`, while `getCurId` still gives the room that was current when this
    // one was finished.
    SaveHooks::installed().roomFinished(getCurId(record->battleType), record->ancientId);
    if (isHasNewAncient) enterRoom(record->battleType, record->ancientId + 1);
}

void Ancient::setStepFinish(std::shared_ptr<AncientStepData> stepData) {
    const Room room = getOneData(stepData->BattleType(), stepData->AncientID());
    if (!room) {
        Log::error("ancientSetState no ancient: {}", stepData->AncientID());
        return;
    }
    // Compares pointers, so it must be the very object from `openSteps`, not a copy with the same
    // step number.
    if (!lists::contains(room->openSteps, stepData)) {
        Log::error("ancientSetState ancientId: {} no stepData: {} index :-1", room->ancientId, stepData->Step());
        return;
    }
    room->finishOneStep(stepData);
    saveData(room);
    EEvent::ins().Emit(EEventName::OnDecorateIndexModifyConfirm, room->ancientId, stepData->Step(),
                       stepData->SelectDecorateIndex());
}

void Ancient::clearBeforeFinishStep(BattleType, const Room& record) {
    record->beforeFinishStep = -1;
    saveData(record);
}

void Ancient::clearAnimSteps(BattleType battleType, int ancientId) {
    const Room room = getDatas(battleType).valueOr(formatKey(ancientId));
    if (!room) return;
    room->animSteps.clear();
    saveData(room);
}

void Ancient::_saveData(const Room& record, bool isSend) {
    const std::string key = formatKey(record->ancientId);
    // What is on the device is in memory too, also when the record was handed out unstored.
    if (Room& stored = getDatas(record->battleType).getOrAdd(key); !stored) stored = record;
    Asse->SaveJsonStr(recordKey(record->battleType, key), record, isSend);
    // `tryAdd` succeeds only for a key not yet listed, so the index is written when a room is new
    // and not on every save.
    if (SaveAncientKey.Edit().tryAdd(key, record->battleType)) {
        Asse->SaveJsonStr(indexKey, SaveAncientKey.Get(), isSend);
    }
}

void Ancient::CompatibilityDecorateData() {
    for (const Room& room : allRooms()) {
        // Any choice on record means the room is already converted, so running this again changes
        // nothing there.
        if (!room->selectDecorateDict.empty()) continue;
        const cf_ancients* cfg = RoomTables::getAncientCfg(room->battleType, room->ancientId);
        if (!cfg) continue;
        if (cfg->startStep == 0) {
            const cf_ancient_step* stepZero = RoomTables::getStepCfg(room->battleType, room->ancientId, 0);
            if (!stepZero) continue;
            // Step 0 goes in before the loop, which then gives it a choice like the other finished
            // steps.
            if (!lists::contains(room->finishSteps, 0) && hasPassedStepZero(*room, *stepZero))
                room->finishSteps.push_back(0);
        }
        for (const int step : room->finishSteps) {
            // Choice 0 is the first decoration in the step's list, which may be one that has to be
            // unlocked.
            if (room->selectDecorateDict.tryAdd(step, 0)) CheckUnlockDefaultDecorateID(*room, step);
        }
        if (!room->selectDecorateDict.empty()) saveData(room);
    }
}

void Ancient::CheckUnlockDefaultDecorateID(AncientData& record, int stepId) {
    const cf_ancient_step* step = RoomTables::getStepCfg(record.battleType, record.ancientId, stepId);
    const std::vector<int> decorations = step ? step->GetSelectDecorateList() : std::vector<int>();
    if (decorations.empty()) return;
    const cf_ancient_decorate* first = DataCfg::cf_ancient_decorates().find(decorations.front());
    if (first && first->unlockType != DecorateUnlockType::Free) record.AddUnlockDecorate(decorations.front());
}

std::string Ancient::GMFinishAllRoom() {
    std::vector<int> finished;
    for (const cf_ancients& cfg : DataCfg::cf_ancientss()) {
        const Room room = addNewData(cfg.battleType, cfg.id);
        if (!room || room->finish) continue;
        for (const cf_ancient_step* step : BtConfigManager::GetCf_ancient_step(cfg.battleType)) {
            // Steps above `maxStep` are not needed to finish a room and stay as they are, also in
            // `openSteps`.
            if (step->ancientId != cfg.id || step->step > cfg.maxStep) continue;
            lists::addOnce(room->finishSteps, step->step);
            room->selectDecorateDict.tryAdd(step->step, 0);
        }
        std::erase_if(room->openSteps, [&](const auto& open) { return open->Step() <= cfg.maxStep; });
        room->UnSelectDataStep = -1;
        room->finish = true;
        saveData(room);
        // A player already past this room is not taken back: in room 7, finishing room 4 changes
        // nothing.
        if (IsHasNewAncientCanUnlock(room) && getCurId(cfg.battleType) <= cfg.id) enterRoom(cfg.battleType, cfg.id + 1);
        finished.push_back(cfg.id);
    }
    return "finish room: " + strings::join(finished, ",");
}

void Ancient::ReadLocalData() {
    if (auto index = Asse->ReadJson<OrderedMap<std::string, BattleType>>(indexKey, "Ancient.saveAncientKey: ")) {
        SaveAncientKey = std::move(*index);
    }
    for (const auto& [key, board] : SaveAncientKey) {
        // A record that cannot be had becomes null and is skipped; the others still load.
        const Room room = Asse->ReadJson<Room>(recordKey(board, key), "Ancient.saveAncientData: ").value_or(nullptr);
        if (room) getDatas(board).set(formatKey(room->ancientId), room);
    }
    // Comes last, because rooms already loaded from their own keys take precedence over the older
    // form.
    for (const BattleType board : enumValues<BattleType>()) takeOverWholeBoard(board);
}

void Ancient::takeOverWholeBoard(BattleType battleType) {
    const auto oldRooms = Asse->ReadJson<Rooms>(boardKey(battleType), "Ancient.saveAncientData: ");
    if (!oldRooms) return;
    std::vector<Room> taken;
    for (const auto& [key, room] : *oldRooms) {
        // `tryAdd` leaves a room that is already loaded alone, so only rooms known from the old
        // form alone are rewritten.
        if (room && getDatas(battleType).tryAdd(formatKey(room->ancientId), room)) taken.push_back(room);
    }
    // Until this runs, the old entry is the stored copy of these rooms. It is deleted only after
    // they are saved, so if the game closes before the delay is over, the next start can take them
    // over again.
    const auto rewrite = [this, battleType, taken] {
        for (const Room& room : taken) saveData(room);
        Asse->Delete(boardKey(battleType));
    };
    GTimer::ins().addDelay({this, rewrite}, takeOverDelaySeconds, "take over rooms");
}

void Ancient::WriteLocalData() {
    // Clears the room records first, so that none stays for a room no longer in memory.
    Asse->DeleteEntries(recordsKey);
    for (const Room& room : allRooms()) _saveData(room, false);
    // Written here because `_saveData` stores the index only when it gains a key.
    Asse->SaveJsonStr(indexKey, SaveAncientKey.Get(), false);
}

void Ancient::DelLocalData() {
    Asse->Delete(indexKey);
    Asse->DeleteEntries(recordsKey);
}

}  // namespace DataCenter
