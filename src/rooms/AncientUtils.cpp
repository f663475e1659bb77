/*
 * Answers questions about a board's rooms by setting the player's room records against the config
 * tables, and carries out the end of a room. The questions only look things up. completeRoom
 * changes the records, and completeStuckRoom wraps it and then raises the news.
 */
#include "rooms/AncientUtils.h"

#include "config/DataCfg.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/RewardRows.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "rooms/DecorateManager.h"
#include "rooms/RoomNews.h"

// Special steps count neither as built nor towards the total, so they cannot lift the share. With
// 7 normal steps and 3 of them built, 3 / 7 gives 42.86 and the result is 42.
int AncientUtils::getFinishPercent(BattleType battleType, const AncientData& ancient) {
    const size_t normal = GetNormalStepCfgAll(battleType, ancient.ancientId).size();
    if (normal == 0) return 0;
    const auto built = std::ranges::count_if(
        ancient.finishSteps, [&](int step) { return !IsSpecialDecorate(battleType, ancient.ancientId, step); });
    const float share = static_cast<float>(built) / static_cast<float>(normal);
    return static_cast<int>(std::floor(share * 100.0f));
}

bool AncientUtils::isGoldEnough2BuildRoom(BattleType battleType) {
    if (!hasRoom(battleType)) return false;
    const auto room = DB::Ancient().getOneData(battleType, DB::Ancient().getCurId(battleType));
    // One affordable open step is enough; a step without a config row counts as not affordable.
    return room && std::ranges::any_of(room->openSteps, [&](const auto& open) {
               const cf_ancient_step* cfg = getStepCfg(battleType, room->ancientId, open->Step());
               return cfg && cfg->isGoldEnough2Build();
           });
}

bool AncientUtils::hasStepToChoose(BattleType battleType) {
    if (!hasRoom(battleType)) return false;
    const auto room = DB::Ancient().getOneData(battleType, DB::Ancient().getCurId(battleType));
    return room && room->GetUnSelectStepData();
}

bool AncientUtils::mainRoomIsFinishAll() {
    const int maxId = getAncientMax(BattleType::battle);
    const auto newest = DB::Ancient().getNewestData(BattleType::battle);
    if (newest && newest->ancientId == maxId && newest->finish) return true;
    Log::debug("maxId:{0} newData id:{1}", maxId, newest ? newest->ancientId : -1);
    return false;
}

const cfbt_reward* AncientUtils::getFinishReward(const AncientData& room) {
    const cf_ancients* cfg = getAncientCfg(room.battleType, room.ancientId);
    return cfg && cfg->finishRewardId != 0 ? DataCfg::cfbt_rewards().find(cfg->finishRewardId) : nullptr;
}

bool AncientUtils::completeRoom(const std::shared_ptr<AncientData>& room) {
    DataCenter::Ancient& rooms = DB::Ancient();
    const bool hasNext = rooms.IsHasNewAncientCanUnlock(room);
    rooms.SetAncientFinishData(room, hasNext);
    // Comes after the finish is recorded, because the grant returns at once for a room whose
    // finish flag is not set.
    DecorateManager::Instance().GrantFinishRoomReward(*room);
    if (hasNext) rooms.addNewData(room->battleType, rooms.getCurId(room->battleType));
    return hasNext;
}

// Raises the news itself, since completeRoom only books; payStep instead reports the room's end
// within its own StepPaid news.
void AncientUtils::completeStuckRoom(const std::shared_ptr<AncientData>& room) {
    completeRoom(room);
    RoomNews::raise({.kind = RoomNews::Kind::RoomFinished, .room = room});
}
