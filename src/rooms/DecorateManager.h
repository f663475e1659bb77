#pragma once

#include <vector>

#include "enums/MyItemType.h"
#include "framework/singleton/MonoSingleton.h"

class AncientStepData;
enum class BattleType : int;
struct AncientData;

// Looks after the decorations of the rooms: the choice that follows a paid step, and those that come as rewards.
class DecorateManager : public Velmo::Singleton::MonoSingleton<DecorateManager> {
public:
    // A decoration's id reads room, step and decoration number (decorationPlace).
    static void ParseDecorateID(int decorateId, int& ancientId, int& stepId, int& selectIndex) {
        const DecorationPlace place = decorationPlace(decorateId);
        ancientId = place.room;
        stepId = place.step;
        selectIndex = place.choice;
    }

    // Asks for the choice of the room's paid step, and finishes the step when that is confirmed. False without one.
    bool CheckUnSelectDecorate(BattleType battleType, int ancientId, bool isReview);

    // A decoration whose room has not been started waits for it.
    void UnlockSpecialDecorate(int decorateId);
    // Opens an extra step, unless it is open or built already.
    void AddSpecialDecorateToOpenStep(AncientData& data, int ancientId, int stepId, BattleType battleType);
    // Hands the waiting decorations to the rooms that have since been started.
    void CheckAddCacheSpecialDecorate();
    // Whether the player has it, unlocked or waiting.
    bool IsExistDecorate(int decorateId);
    // The locked decorations of the board's started rooms that may be wished for.
    std::vector<int> GetLockDecorateIDList(BattleType battleType);

    // Once for each room.
    void GrantFinishRoomReward(const AncientData& data);

private:
    // False when its room has not been started.
    bool giveToRoom(int decorateId);
};
