#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/records/GiftData.h"
#include "enums/GiftGearType.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"
#include "platform/core/PerRun.h"

enum class BattleType : int;
enum class MyItemType : int;
class Component;
struct cf_gift;
struct cfbt_stores;

// Decides when a gift pack is offered, and which. The automatic gears keep one offer each, filled up to the day's
// allowance and shown in turn; the condition gears each answer one trigger, the timed ones one at a time.
class GiftManager : public GSingleton<GiftManager> {
public:
    using IsOrderNeedAction = std::function<bool(int productId)>;

    // Listens for the rest of the run to what may offer a gift.
    void setup() override;

    // Refills the automatic offers and, when asked and allowed, shows one.
    void RefreshAutoGift(bool needPop);
    void RefreshConditionGift() { RefreshEventGiftInfo({}, {}); }
    // Shows the next waiting timed offer once none is running.
    void RefreshEventGiftInfo(Callback<> popCloseAction, Callback<> noBuyCloseAction);
    // Queues a timed offer of that gear, or shows an untimed one at once. False when nothing was offered.
    bool ConditionGiftTrigger(GiftGearType gt, int paramInt, Callback<> popCloseAction = {},
                              Callback<> noBuyCloseAction = {});
    bool TryEnqueueEventGift(GiftGearType gt, int paramInt, Callback<> popCloseAction, Callback<> noBuyCloseAction);
    Ref<Component> popConditionGift(GiftGearType gt, int productIdEx, Callback<> popCloseAction = {},
                                    Callback<> noBuyCloseAction = {});

    // The triggers.
    void PopGemsGift(MyItemType itemType);
    // Without an offer, `noBuyCloseAction` runs at once, as after an offer that was not taken.
    void PopEnergyGift(Callback<> popCloseAction = {}, Callback<> noBuyCloseAction = {});
    void PopAdsFreeGift();
    void PopNewRoomGift() { ConditionGiftTrigger(GiftGearType::ConditionRoom, 0); }
    void TryPopBagSlotsGift();
    void PopAdsOneOutOfThreeGift() { ConditionGiftTrigger(GiftGearType::ConditionAdsOneOutOfThree, 0); }
    void TryPopBranchGift(bool isForcePop);
    void mergeGiftCheckPop(float mergePercent, int productId, const IsOrderNeedAction& selfJudgeAction);

    // The stored offer of a gear when it is still valid; else, when asked, a new one.
    std::shared_ptr<GiftData> GetConditionGiftData(GiftGearType gt, bool isAutoNew);
    std::shared_ptr<GiftData> getNewData(GiftGearType gt);
    bool checkData(GiftData& data);
    // An offer's countdown has ended.
    void clearData(GiftGearType giftGearType, int giftId);
    void buyRefresh(GiftGearType gt);
    // A fresh, unsaved offer of every row of the gear whose conditions hold.
    std::vector<GiftData> GetGiftDataListForGearType(GiftGearType gt);
    int GetGiftCanBuyCount();

    bool tryPop(const std::shared_ptr<GiftData>& data);
    void addPopIndex();
    // An automatic dialog closed without a take: one of the day's pops is used.
    void autoPopClose(const std::shared_ptr<GiftData>& data);
    void clearPop() { pop = nullptr; }
    bool IsCanFillAutoGift();
    void _CheckRefreshData();

    // A gift dialog is about to take its own entry; when the take succeeds its row is booked as bought.
    void dialogTakes(int giftId, int storeId) { dialogTake = {giftId, storeId}; }

    // The automatic gift dialog that is open.
    Ref<Component> pop;
    static inline const std::vector<GiftGearType> autoGiftTypes{GiftGearType::AutoHighValue,
                                                                GiftGearType::AutoLowValue};
    static inline PerRun<int> popIndex{0};
    static inline PerRun<bool> firstEnterGamePop{true};

private:
    void buyFinishCheck(bool succ, const cfbt_stores* row);
    void onNewAncient(BattleType battleType, int ancientId, bool isHasNewRoom);
    void bookBuy(int giftId);

    int64_t mergeGiftTime = 0;
    int64_t _lastPopBagSlotsGiftTime = 0;
    int64_t _lastPopBranchGiftTime = 0;
    struct DialogTake {
        int giftId = 0;
        int storeId = 0;
    } dialogTake;
};
