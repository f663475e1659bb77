#include "rooms/AncientUtils.h"

#include "config/DataCfg.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/RewardRows.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "rooms/DecorateManager.h"

namespace {

AncientUtils::StepRows stepsWhere(BattleType battleType, int ancientId, auto isWanted) {
    AncientUtils::StepRows steps;
    for (const cf_ancient_step* row : BtConfigManager::GetCf_ancient_step(battleType)) {
        if (row->ancientId == ancientId && isWanted(row->step)) steps.set(row->step, row);
    }
    return steps;
}

}  // namespace

const cf_ancients* AncientUtils::getAncientCfg(BattleType battleType, int ancientId) {
    const cf_ancients* cfg = BtConfigManager::GetCf_ancients(battleType).valueOr(ancientId);
    if (!cfg) Log::error("{} getAncientCfg no data ancientId:{}", battleType, ancientId);
    return cfg;
}

int AncientUtils::getAncientMax(BattleType battleType, int& minId) {
    const std::vector<int> ids = BtConfigManager::GetCf_ancients(battleType).keys();
    minId = ids.empty() ? -1 : std::ranges::min(ids);
    return ids.empty() ? -1 : std::ranges::max(ids);
}

int AncientUtils::getAncientMax(BattleType battleType) {
    int minId = 0;
    return getAncientMax(battleType, minId);
}

int AncientUtils::getGroupMax(BattleType battleType, int ancientId) {
    const cf_ancients* cfg = getAncientCfg(battleType, ancientId);
    return cfg ? cfg->maxGroup : 0;
}

bool AncientUtils::hasRoom(BattleType battleType) {
    return !BtConfigManager::GetCf_ancients(battleType).empty();
}

BattleType AncientUtils::GetBattleTypeByAncientId(int ancientId) {
    for (const cf_ancients& room : DataCfg::cf_ancientss()) {
        if (room.id == ancientId) return room.battleType;
    }
    Log::error("无法找到ancientId : {0}", ancientId);
    return BattleType::battle;
}

const cf_ancient_step* AncientUtils::getStepCfg(BattleType battleType, int ancientId, int step) {
    const auto& rows = BtConfigManager::GetCf_ancient_step(battleType);
    const auto found = std::find_if(rows.rbegin(), rows.rend(), [&](const cf_ancient_step* row) {
        return row->ancientId == ancientId && row->step == step;
    });
    if (found != rows.rend()) return *found;
    Log::error("getStepCfg no cfg ancientId: {0} step: {1}", ancientId, step);
    return rows.empty() ? nullptr : rows.front();
}

std::vector<int> AncientUtils::getGroupSteps(BattleType battleType, int ancientId, int group) {
    std::vector<int> steps;
    for (const cf_ancient_step* row : BtConfigManager::GetCf_ancient_step(battleType)) {
        if (row->ancientId == ancientId && row->group == group) steps.push_back(row->step);
    }
    return steps;
}

AncientUtils::StepRows AncientUtils::GetStepCfgAll(BattleType battleType, int ancientId) {
    return stepsWhere(battleType, ancientId, [](int) { return true; });
}

AncientUtils::StepRows AncientUtils::GetNormalStepCfgAll(BattleType battleType, int ancientId) {
    return stepsWhere(battleType, ancientId, [&](int step) { return !IsSpecialDecorate(battleType, ancientId, step); });
}

AncientUtils::StepRows AncientUtils::GetExtraStepCfgAll(BattleType battleType, int ancientId) {
    return stepsWhere(battleType, ancientId, [&](int step) { return IsSpecialDecorate(battleType, ancientId, step); });
}

bool AncientUtils::IsSpecialDecorate(BattleType battleType, int ancientId, int step) {
    const cf_ancients* cfg = getAncientCfg(battleType, ancientId);
    return cfg && step > cfg->maxStep;
}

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
    return room && std::ranges::any_of(room->openSteps, [&](const auto& open) {
               const cf_ancient_step* cfg = getStepCfg(battleType, room->ancientId, open->Step());
               return cfg && cfg->isGoldEnough2Build();
           });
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
    DecorateManager::Instance().GrantFinishRoomReward(*room);
    if (hasNext) rooms.addNewData(room->battleType, rooms.getCurId(room->battleType));
    return hasNext;
}
