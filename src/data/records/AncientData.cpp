/*
 * Tracks the building of one room, from its open steps through the finished ones to the finished
 * room. Steps come in groups: finishing a step opens the group that its row names next, and the
 * room is done when no group follows and no normal step is open. Extra steps never hold a room
 * back. `checkDataComplete` repairs loaded records that can't go on by themselves. Saving goes
 * through `DB::Ancient()` and needs a record owned by a shared pointer.
 */
#include "data/records/AncientData.h"

#include "config/queries/RoomTables.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/SaveHooks.h"
#include "data/player/Ancient.h"
#include "platform/core/Lists.h"

namespace {

// More than any step number.
constexpr int affordableLead = 1000;

}  // namespace

bool AncientStepData::IsExtra() const {
    return RoomTables::IsSpecialDecorate(_battleType, _ancientId, _step);
}

int AncientStepData::GetAreasTaskOrder() const {
    const cf_ancient_step* cfg = RoomTables::getStepCfg(_battleType, _ancientId, _step);
    // Puts every affordable step below the others: step 12 becomes -988 and so comes before an
    // unaffordable step 3.
    return cfg && cfg->isGoldEnough2Build() ? _step - affordableLead : _step;
}

AncientData::AncientData(int ancientId, BattleType battleType) {
    this->ancientId = ancientId;
    this->battleType = battleType;
    // Opens the first group without saving. Nothing called from here may save, as
    // `shared_from_this` does not work before a shared pointer owns the record.
    if (const cf_ancients* cfg = RoomTables::getAncientCfg(battleType, ancientId)) tryUnlockGroup(cfg->startStep);
}

void AncientData::save() {
    DB::Ancient().saveData(shared_from_this());
}

// False means that the number is outside the room's groups, which `finishOneStep` takes as the end
// of the room. A group in range but without steps still gives true, and `group` then stays as it
// was.
bool AncientData::tryUnlockGroup(int groupId) {
    if (groupId < 0 || groupId > RoomTables::getGroupMax(battleType, ancientId)) return false;
    if (addGroupSteps(groupId)) group = groupId;
    return true;
}

bool AncientData::addGroupSteps(int groupId) {
    const std::vector<int> steps = RoomTables::getGroupSteps(battleType, ancientId, groupId);
    if (steps.empty()) {
        Log::error("no find this group :{0} in ancient_step config ancientId: {1}", groupId, ancientId);
        return false;
    }
    for (const int step : steps) {
        // Steps already finished are passed over, so a group can be opened again to recover only
        // what is missing.
        if (!isStepFinished(step)) openStep(step);
    }
    return true;
}

void AncientData::openStep(int step) {
    if (IsOpenStepsContainsStep(step)) return;
    openSteps.push_back(std::make_shared<AncientStepData>(ancientId, step, battleType));
    lists::addOnce(animSteps, step);
}

void AncientData::finishOneStep(const std::shared_ptr<AncientStepData>& stepData) {
    // The argument may be the list's own entry, which is about to go.
    const std::shared_ptr<AncientStepData> built = stepData;
    const int step = built->Step();
    // Compares pointers, so another object with the same step number is not accepted.
    if (std::erase(openSteps, built) == 0) return Log::error("finishOneStep openSteps not have {0}", step);

    if (!isStepFinished(step)) {
        finishSteps.push_back(step);
        // This saves at once. The fields set below change after that save and are not saved here.
        AddOrModifyStepSelect(step, built->SelectDecorateIndex());
        beforeFinishStep = step;
    }
    const cf_ancient_step* cfg = RoomTables::getStepCfg(battleType, ancientId, step);
    if (cfg && !tryUnlockGroup(cfg->nextGroup) && !IsOpenStepContainNormalStep()) finish = true;
}

bool AncientData::IsOpenStepContainNormalStep() const {
    // With no open steps at all, `all_of` is true and the answer is false.
    return !std::ranges::all_of(openSteps, &AncientStepData::IsExtra);
}

bool AncientData::IsOpenStepContainSpecialStep() const {
    return std::ranges::any_of(openSteps, &AncientStepData::IsExtra);
}

bool AncientData::IsOpenStepsContainsStep(int step) const {
    return lists::contains(openSteps, step, &AncientStepData::Step);
}

bool AncientData::IsOpenStepsContainsStep(const std::vector<int>& steps) const {
    return std::ranges::any_of(steps, [this](int step) { return IsOpenStepsContainsStep(step); });
}

bool AncientData::isStepFinished(int step) const {
    return lists::contains(finishSteps, step);
}

std::shared_ptr<AncientStepData> AncientData::GetUnSelectStepData() const {
    const auto paid = std::ranges::find(openSteps, UnSelectDataStep, &AncientStepData::Step);
    return paid == openSteps.end() ? nullptr : *paid;
}

void AncientData::AddOrModifyStepSelect(int step, int selectDecorateIndex) {
    selectDecorateDict.set(step, selectDecorateIndex);
    save();
}

void AncientData::AddUnlockDecorate(int decorateId) {
    // A decoration already held is neither added twice nor saved again.
    if (IsHasDecorateId(decorateId)) return;
    unlockDecorateIDList.push_back(decorateId);
    save();
}

bool AncientData::IsHasDecorateId(int decorateId) const {
    return lists::contains(unlockDecorateIDList, decorateId);
}

// A finished room is left alone. One without open steps gets its lost groups back or else is
// finished; one with open steps is finished only if the board has moved past it, as with room 3
// when the current room is 5.
void AncientData::checkDataComplete() {
    if (finish) return;
    if (openSteps.empty()) {
        if (!reopenLostGroups()) finishStuckRoom();
    } else if (const int currentId = DB::Ancient().getCurId(battleType); ancientId < currentId) {
        finishOlderRoom(currentId);
    }
}

bool AncientData::reopenLostGroups() {
    bool hasReopened = false;
    // Runs from the latest finished step back to the first without stopping at a hit, so several
    // groups can be reopened.
    for (auto step = finishSteps.rbegin(); step != finishSteps.rend(); ++step) {
        const cf_ancient_step* cfg = RoomTables::getStepCfg(battleType, ancientId, *step);
        if (!cfg || cfg->nextGroup < 1) continue;
        // A group without steps counts as built, because `all_of` is true for an empty list, and
        // is therefore not reopened.
        const bool isBuilt = std::ranges::all_of(RoomTables::getGroupSteps(battleType, ancientId, cfg->nextGroup),
                                                 [this](int next) { return isStepFinished(next); });
        if (isBuilt || !tryUnlockGroup(cfg->nextGroup)) continue;
        save();
        Log::info("checkDataComplete set group: {0}", cfg->nextGroup);
        hasReopened = true;
    }
    return hasReopened;
}

void AncientData::finishStuckRoom() {
    finish = true;
    save();
    Log::info("checkDataComplete set finish: {0}", ancientId);

    // No step is left whose confirmation would pay the reward and move the board on.
    if (finishSteps.empty() || ancientId != DB::Ancient().getCurId(battleType)) return;
    SaveHooks::installed().stuckRoomFinished(shared_from_this());
}

void AncientData::finishOlderRoom(int currentId) {
    // Open extra steps are dropped too, and only normal steps are added to the finished ones
    // below.
    openSteps.clear();
    for (const int step : RoomTables::GetNormalStepCfgAll(battleType, ancientId).keys()) {
        lists::addOnce(finishSteps, step);
        selectDecorateDict.set(step, 0);
    }
    finish = true;
    save();
    Log::info("checkDataComplete curId: {0} and set finish: {1}", currentId, ancientId);
}
