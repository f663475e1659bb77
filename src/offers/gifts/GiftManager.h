#pragma once

#include <functional>

#include "config/enums/GiftGearType.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"

enum class BattleType : int;
enum class MyItemType : int;
struct cfbt_stores;

// Decides when a gift pack is offered.
class GiftManager : public GSingleton<GiftManager> {
public:
    using IsOrderNeedAction = std::function<bool(int productId)>;

    // Listens for the rest of the run to what may offer a gift.
    void setup() override;

    // PENDING(offers): each of these may offer its gift
    void RefreshAutoGift(bool /*needPop*/) {}
    void TryPopBranchGift(bool /*isForcePop*/) {}
    void TryPopBagSlotsGift() {}
    void mergeGiftCheckPop(float /*mergePercent*/, int /*productId*/, const IsOrderNeedAction& /*selfJudgeAction*/) {}
    void RefreshConditionGift() {}
    // PENDING(offers): offer the energy gift; `noBuyCloseAction` follows an offer that was not taken
    void PopEnergyGift(Callback<> /*popCloseAction*/ = {}, Callback<> noBuyCloseAction = {}) { noBuyCloseAction(); }
    // PENDING(offers): offer the removal of ads
    void PopAdsFreeGift() {}
    // PENDING(offers): forget a stored offer that has run out
    void clearData(GiftGearType /*giftGearType*/, int /*giftId*/) {}
    // PENDING(offers): offer the gift of that kind
    void ConditionGiftTrigger(GiftGearType /*gt*/, int /*paramInt*/) {}
    void PopNewRoomGift() { ConditionGiftTrigger(GiftGearType::ConditionRoom, 0); }
    // PENDING(offers): offer gems when they ran short
    void PopGemsGift(MyItemType /*itemType*/) {}

private:
    // PENDING(offers): take a bought gift off the offers
    void buyFinishCheck(bool /*success*/, const cfbt_stores* /*row*/) {}
    void onNewAncient(BattleType battleType, int ancientId, bool isHasNewRoom);
};
