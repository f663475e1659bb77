#include "rooms/DecorateManager.h"

#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "economy/rewards/screens/RewardFly.h"
#include "framework/events/EEvent.h"
#include "framework/time/TimeManager.h"
#include "rooms/AncientUtils.h"
#include "rooms/screens/SelectDecoratePanel.h"
#include "shell/ui/GUIManager.h"

namespace {

// The new decoration has the screen to itself for this long.
constexpr float buttonsReturnDelay = 0.8f;

struct DecoratePlace {
    explicit DecoratePlace(int decorateId) { DecorateManager::ParseDecorateID(decorateId, room, step, number); }
    int room, step, number;
};

// Null while the decoration's room has not been started.
std::shared_ptr<AncientData> roomOf(int decorateId) {
    return DB::Ancient().GetUnlockAncientData(DecoratePlace(decorateId).room);
}

// The record is fetched anew, as a login may have replaced it while the player was choosing.
void finishPaidStep(const AncientStepData& chosen, int selectIndex) {
    const auto room = DB::Ancient().getOneData(chosen.BattleType(), chosen.AncientID());
    const auto paid = room ? room->GetUnSelectStepData() : nullptr;
    if (!paid || paid->Step() != chosen.Step()) return;
    paid->SetSelectDecorateIndex(selectIndex);
    room->UnSelectDataStep = -1;
    DB::Ancient().setStepFinish(paid);
}

}  // namespace

bool DecorateManager::CheckUnSelectDecorate(BattleType battleType, int ancientId, bool isReview) {
    const auto room = DB::Ancient().getOneData(battleType, ancientId);
    const auto paid = room ? room->GetUnSelectStepData() : nullptr;
    if (!paid) return false;
    const Ref<SelectDecoratePanel> panel = LoadDecoratePop();
    if (!panel) return true;

    EEvent::ins().Emit(EEventName::IsShowHomeBottom, false, isReview);
    const auto onClosed = [step = *paid, isReview](bool confirmed, int selectIndex) {
        Velmo::Time::TimeManager::Instance().SetupAlert(
            buttonsReturnDelay, [isReview] { EEvent::ins().Emit(EEventName::IsShowHomeBottom, true, isReview); });
        if (confirmed) finishPaidStep(step, selectIndex);
    };
    const cf_ancient_step* cfg = AncientUtils::getStepCfg(battleType, ancientId, paid->Step());
    panel->OpenSelectPanel(*paid, cfg ? cfg->GetSelectDecorateList() : std::vector<int>(), false, onClosed);
    return true;
}

Ref<SelectDecoratePanel> DecorateManager::LoadDecoratePop() {
    Ref<Node> made;
    guarded([&] { made = GUIManager::addLayerPlugin<SelectDecoratePanel>(); });
    return made ? made->get<SelectDecoratePanel>() : nullptr;
}

bool DecorateManager::giveToRoom(int decorateId) {
    const auto room = roomOf(decorateId);
    if (!room) return false;
    AddSpecialDecorateToOpenStep(*room, room->ancientId, DecoratePlace(decorateId).step, room->battleType);
    room->AddUnlockDecorate(decorateId);
    return true;
}

void DecorateManager::UnlockSpecialDecorate(int decorateId) {
    if (giveToRoom(decorateId)) {
        EEvent::ins().Emit(EEventName::OnNewDecorateUnlock);
    } else {
        DB::Ancient().LockAncientDecorateList.Add(decorateId);
    }
}

void DecorateManager::AddSpecialDecorateToOpenStep(AncientData& data, int ancientId, int stepId,
                                                   BattleType battleType) {
    if (data.selectDecorateDict.contains(stepId)) return;
    if (AncientUtils::IsSpecialDecorate(battleType, ancientId, stepId)) data.openStep(stepId);
}

void DecorateManager::CheckAddCacheSpecialDecorate() {
    auto& waiting = DB::Ancient().LockAncientDecorateList;
    for (int i = waiting.Count() - 1; i >= 0; --i) {
        if (giveToRoom(waiting[i])) waiting.RemoveAt(i);
    }
}

bool DecorateManager::IsExistDecorate(int decorateId) {
    const auto room = roomOf(decorateId);
    return room ? room->IsHasDecorateId(decorateId) : DB::Ancient().LockAncientDecorateList.Contains(decorateId);
}

std::vector<int> DecorateManager::GetLockDecorateIDList(BattleType battleType) {
    std::vector<int> locked;
    for (const auto& [key, row] : DataCfg::cf_ancient_decorates()) {
        if (row.battleType != battleType || row.isExitWish != 0 || row.unlockType == DecorateUnlockType::Free) continue;
        const auto room = roomOf(row.decorateID);
        if (room && !room->IsHasDecorateId(row.decorateID)) locked.push_back(row.decorateID);
    }
    return locked;
}

void DecorateManager::GrantFinishRoomReward(const AncientData& data) {
    if (!data.finish || DB::Ancient().GotRewards.Contains(data.ancientId)) return;
    const cfbt_reward* reward = AncientUtils::getFinishReward(data);
    if (!reward) return;
    RewardFly::AllRewardFly(Vec2(0), "finishRoom", reward->getRewardDatas(false, false, true));
    DB::Ancient().GotRewards.Add(data.ancientId);
}
