#pragma once

#include <memory>
#include <vector>

#include "config/enums/BattleType.h"
#include "platform/core/Fields.h"

// A step of a room that can be built now. Two steps are the same only when they are the same object.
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
    void finishOneStep(const std::shared_ptr<AncientStepData>& stepData);
    bool IsOpenStepContainNormalStep() const;
    // Saves the record when the decoration is new to it.
    void AddUnlockDecorate(int decorateId);
};
