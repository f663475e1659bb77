#pragma once

#include <memory>
#include <vector>

#include "enums/BattleType.h"
#include "platform/core/Fields.h"

// A step of a room that can be built now. Steps are compared by identity.
class AncientStepData {
public:
    AncientStepData() = default;
    AncientStepData(int ancientId, int step, ::BattleType battleType)
        : _battleType(battleType), _ancientId(ancientId), _step(step) {}

    ::BattleType BattleType() const { return _battleType; }
    int AncientID() const { return _ancientId; }
    int Step() const { return _step; }
    // The place of the chosen decoration in the step's list, or -1.
    int SelectDecorateIndex() const { return _selectDecorateIndex; }
    void SetSelectDecorateIndex(int index) { _selectDecorateIndex = index; }
    // It comes with a reward decoration, and does not count towards its room's progress.
    bool IsExtra() const;
    // The sort key of the step list: those that the player can afford come first.
    int GetAreasTaskOrder() const;

private:
    ::BattleType FIELD_AS(_battleType, "BattleType");
    int FIELD_AS(_ancientId, "AncientID");
    int FIELD_AS(_step, "Step");
    int FIELD_AS(_selectDecorateIndex, "SelectDecorateIndex", -1);
};

// A choice that was not confirmed is written, but never read back.
template <>
struct Codec<AncientStepData> {
    static void read(const Json& source, AncientStepData& step) {
        Schema::of<AncientStepData>().read(source, &step);
        step.SetSelectDecorateIndex(-1);
    }
    static void write(Json& target, const AncientStepData& step) { Schema::of<AncientStepData>().write(target, &step); }
};

// The progress of one room. Its rules are in rooms/.
struct AncientData : std::enable_shared_from_this<AncientData> {
    AncientData() = default;
    // A new room, with its first group of steps open.
    AncientData(int ancientId, BattleType battleType);

    BattleType FIELD(battleType, BattleType::battle);
    int FIELD(ancientId, 1);
    // The group of steps opened last.
    int FIELD(group, 1);
    bool FIELD(finish);
    std::vector<std::shared_ptr<AncientStepData>> FIELD(openSteps);
    std::vector<int> FIELD(finishSteps);
    // Open steps whose arrival has not been shown yet.
    std::vector<int> FIELD(animSteps);
    // The chosen decoration of each finished step.
    OrderedMap<int, int> FIELD(selectDecorateDict);
    // The step that is paid but whose decoration is not confirmed, or -1.
    int FIELD(UnSelectDataStep, -1);
    std::vector<int> FIELD(unlockDecorateIDList);
    // The finished step whose finish has not been shown yet, or -1.
    int FIELD(beforeFinishStep, -1);

    bool isFinish() const { return finish; }
    void SetAncientFinish(bool isFinish) { finish = isFinish; }

    // True for any group number that the room has, even if nothing is left to build in it.
    bool tryUnlockGroup(int groupId);
    // Opens those steps of the group that are neither built nor open. False for a group without steps.
    bool addGroupSteps(int groupId);
    void openStep(int step);
    void finishOneStep(const std::shared_ptr<AncientStepData>& stepData);

    bool IsOpenStepContainNormalStep() const;
    bool IsOpenStepContainSpecialStep() const;
    bool IsOpenStepsContainsStep(int step) const;
    // Whether any of them is open.
    bool IsOpenStepsContainsStep(const std::vector<int>& steps) const;
    bool isStepFinished(int step) const;
    // The open step that is paid for, or null.
    std::shared_ptr<AncientStepData> GetUnSelectStepData() const;

    // 0 for a step without a choice.
    int GetSelectDecorateIndex(int step) const { return selectDecorateDict.valueOr(step); }
    // Saves the record.
    void AddOrModifyStepSelect(int step, int selectDecorateIndex);
    // Saves the record when the decoration is new to it.
    void AddUnlockDecorate(int decorateId);
    bool IsHasDecorateId(int decorateId) const;

    // Repairs a room that is stuck without open steps, or that was left behind unfinished.
    void checkDataComplete();

private:
    bool reopenLostGroups();
    void finishStuckRoom();
    void finishOlderRoom(int currentId);
    void save();
};
