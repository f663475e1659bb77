#pragma once

#include <memory>
#include <vector>

#include "config/queries/RoomTables.h"

struct AncientData;
struct cfbt_reward;

// Questions about the rooms of a board, and what follows when one is finished.
class AncientUtils : public RoomTables {
public:
    // The developer's room cheats. They do nothing.
    static void ClearCurrentAncientData() {}
    static void ForwardNextAncient() {}
    static void BackLastAncient() {}

    // From 0 to 100, rounded down.
    static int getFinishPercent(BattleType battleType, const AncientData& ancient);
    // Whether anything that can be built now is affordable.
    static bool isGoldEnough2BuildRoom(BattleType battleType);
    // Whether the current room has a step paid for whose decoration is still to be chosen, as when the game ended
    // while the choice was open.
    static bool hasStepToChoose(BattleType battleType);
    static bool mainRoomIsFinishAll();

    // Null for a room without one.
    static const cfbt_reward* getFinishReward(const AncientData& room);
    // Pays a finished room's reward and starts the board's next room. False when there is no next one.
    static bool completeRoom(const std::shared_ptr<AncientData>& room);
    // The same for a room found finished with no step left to confirm, and the room shown at home follows.
    static void completeStuckRoom(const std::shared_ptr<AncientData>& room);
};
