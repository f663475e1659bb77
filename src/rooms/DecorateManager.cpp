/*
 * Takes a paid building step from the player's choice of decoration to its stars, and hands out
 * special decorations and finished rooms' rewards. CheckUnSelectDecorate raises the choice as news
 * with a callback; a confirmed answer runs finishPaidStep, then payStep, which may complete the
 * room before it books the stars. Special decorations go to their room if it has been started, or
 * wait in LockAncientDecorateList until CheckAddCacheSpecialDecorate finds it started. Screens
 * hear of it through RoomNews and EEvent.
 */
#include "rooms/DecorateManager.h"

#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "economy/rewards/OwedRewards.h"
#include "framework/events/EEvent.h"
#include "rooms/AncientUtils.h"
#include "rooms/RoomNews.h"

namespace {

constexpr const char* finishRewardTag = "finishRoom";
constexpr const char* stepRewardTag = "build";

// A decoration id taken apart: ParseDecorateID fills the three numbers by reference, and the
// functions here use the room and the step.
struct DecoratePlace {
    explicit DecoratePlace(int decorateId) { DecorateManager::ParseDecorateID(decorateId, room, step, number); }
    int room, step, number;
};

// Null while the decoration's room has not been started.
std::shared_ptr<AncientData> roomOf(int decorateId) {
    return DB::Ancient().GetUnlockAncientData(DecoratePlace(decorateId).room);
}

// The stars of the step, and the room's end when the step was its last normal one: decided and booked here, whatever
// room is on show.
void payStep(const std::shared_ptr<AncientData>& room, int step, bool isReview) {
    const bool isSpecial = AncientUtils::IsSpecialDecorate(room->battleType, room->ancientId, step);
    // A special step never ends a room. For a normal one the answer depends on the step being
    // recorded as finished already, which finishPaidStep does before it calls here.
    const bool isRoomDone = !isSpecial && DB::Ancient().IsAncientFinish(room, isReview);
    const bool hasNext = isRoomDone && AncientUtils::completeRoom(room);
    const cf_ancient_step* cfg = AncientUtils::getStepCfg(room->battleType, room->ancientId, step);
    // A step without a config row still goes through, with 0 stars.
    const std::vector<RewardData> stars{RewardData().setMyItem(MyItemType::Star, cfg ? cfg->exp : 0)};
    const RoomNews news{.kind = RoomNews::Kind::StepPaid,
                        .step = AncientStepData(room->ancientId, step, room->battleType),
                        .rewards = stars,
                        .tag = stepRewardTag,
                        .room = room,
                        .isRoomDone = isRoomDone,
                        .hasNext = hasNext};
    // The news is captured by value, as the callback may outlive this call; the copy also keeps
    // the room's record alive through its shared pointer.
    OwedRewards::ins().grant(stars, stepRewardTag, false, {[news] { RoomNews::raise(news); }});
}

// The record is fetched anew, as a login may have replaced it while the player was choosing.
void finishPaidStep(const AncientStepData& chosen, int selectIndex, bool isReview) {
    const auto room = DB::Ancient().getOneData(chosen.BattleType(), chosen.AncientID());
    const auto paid = room ? room->GetUnSelectStepData() : nullptr;
    // The answer counts only while the same step is still waiting for its decoration. An answer
    // that comes late, for another step or for a record that is gone, changes and pays nothing.
    if (!paid || paid->Step() != chosen.Step()) return;
    paid->SetSelectDecorateIndex(selectIndex);
    room->UnSelectDataStep = -1;
    DB::Ancient().setStepFinish(paid);
    payStep(room, paid->Step(), isReview);
}

}  // namespace

// True means that a choice was due and has been announced, not that the player has made it.
bool DecorateManager::CheckUnSelectDecorate(BattleType battleType, int ancientId, bool isReview) {
    const auto room = DB::Ancient().getOneData(battleType, ancientId);
    const auto paid = room ? room->GetUnSelectStepData() : nullptr;
    if (!paid) return false;
    // The step is copied, so the callback does not depend on a record that may be replaced
    // meanwhile. Without a confirmation nothing changes: the step stays unselected and the next
    // check raises the choice again.
    const auto onChosen = [step = *paid, isReview](bool confirmed, int selectIndex) {
        if (confirmed) finishPaidStep(step, selectIndex, isReview);
    };
    const cf_ancient_step* cfg = AncientUtils::getStepCfg(battleType, ancientId, paid->Step());
    RoomNews::raise({.kind = RoomNews::Kind::DecorationChoiceDue,
                     .step = *paid,
                     .decorations = cfg ? cfg->GetSelectDecorateList() : std::vector<int>(),
                     .isReview = isReview,
                     .chosen = onChosen});
    return true;
}

// False, with nothing changed, when the decoration's room has not been started; the callers then
// keep the id waiting.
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
    // A step that already has an entry among the selected decorations is not opened again, and
    // normal steps are left alone.
    if (data.selectDecorateDict.contains(stepId)) return;
    if (AncientUtils::IsSpecialDecorate(battleType, ancientId, stepId)) data.openStep(stepId);
}

void DecorateManager::CheckAddCacheSpecialDecorate() {
    auto& waiting = DB::Ancient().LockAncientDecorateList;
    // Runs from the end because RemoveAt moves the later entries down. With three ids waiting,
    // removing index 1 brings the old index 2, already looked at, to 1, and the loop goes on to 0
    // without skipping one.
    for (int i = waiting.Count() - 1; i >= 0; --i) {
        if (giveToRoom(waiting[i])) waiting.RemoveAt(i);
    }
}

// A decoration still waiting for its room counts as owned too.
bool DecorateManager::IsExistDecorate(int decorateId) {
    const auto room = roomOf(decorateId);
    return room ? room->IsHasDecorateId(decorateId) : DB::Ancient().LockAncientDecorateList.Contains(decorateId);
}

std::vector<int> DecorateManager::GetLockDecorateIDList(BattleType battleType) {
    std::vector<int> locked;
    for (const auto& [key, row] : DataCfg::cf_ancient_decorates()) {
        // Leaves out other boards' decorations, free ones and those with isExitWish set. Below,
        // rooms not yet started are passed over as well, so the list holds only what a started
        // room still lacks.
        if (row.battleType != battleType || row.isExitWish != 0 || row.unlockType == DecorateUnlockType::Free) continue;
        const auto room = roomOf(row.decorateID);
        if (room && !room->IsHasDecorateId(row.decorateID)) locked.push_back(row.decorateID);
    }
    return locked;
}

void DecorateManager::GrantFinishRoomReward(const AncientData& data) {
    // GotRewards is the guard against paying twice: a room whose id is in it is skipped, so
    // calling this again for the same room does nothing.
    if (!data.finish || DB::Ancient().GotRewards.Contains(data.ancientId)) return;
    const cfbt_reward* reward = AncientUtils::getFinishReward(data);
    if (!reward) return;
    // Booked with the room's mark, in one step: paid once however the game ends, and what the server refuses stays
    // owed. The flights only show it.
    const std::vector<RewardData> rewards = reward->getRewardDatas(false, false, true);
    const Callback<> fly{[rewards] {
        RoomNews::raise({.kind = RoomNews::Kind::RewardsFly, .rewards = rewards, .tag = finishRewardTag});
    }};
    OwedRewards::ins().grant(rewards, finishRewardTag, false, fly);
    DB::Ancient().GotRewards.Add(data.ancientId);
}
