#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/records/GiftData.h"
#include "platform/core/Callback.h"
#include "platform/core/PerRun.h"
#include "platform/core/Ref.h"

class Component;
struct cf_gift;
struct cfbt_stores;

// Questions about the gift packs: which row of a gear is offered, whether its conditions hold, and its dialog.
class GiftUtils {
public:
    // Logs a missing row.
    static const cf_gift* getGift(int id);
    // In table order.
    static std::vector<const cf_gift*> GetGiftListConfigByGearType(GiftGearType gearType);
    // The rows whose value lies in the player's price band, or else the nearest one.
    static std::vector<int> GetCanShowGiftIDList(GiftGearType gearType);
    // A row of the band, drawn at random, whose conditions hold; null when none does.
    static const cf_gift* getConfigByGearType(GiftGearType gearType);
    static bool JudgeConfigCondition(const cf_gift& cfg);

    // Opens the row's dialog, queued as an automatic pop or at once; `noBuyCall` runs if it goes without a take, and
    // `closed` as it closes. Null without a row or a template.
    static Ref<Component> pop(bool isAuto, const cf_gift* cfg, std::shared_ptr<GiftData> data, int productIdEx,
                              Callback<> noBuyCall = {}, Callback<> closed = {});
    // Makes the dialog of a row. The offers' screens install it as the game starts, so that the rules name none.
    using Opener = std::function<Ref<Component>(bool isAuto, const cf_gift& cfg, std::shared_ptr<GiftData> data,
                                                int productIdEx, Callback<> noBuyCall, Callback<> closed)>;
    static inline PerRun<Opener> opener;

    // The running offers that the store lists, each with its store row; automatic ones first.
    static std::vector<std::pair<const cfbt_stores*, GiftData>> getShowStoreGift();

    // A record of the row, made now.
    static std::shared_ptr<GiftData> newData(const cf_gift& cfg, GiftGearType gearType);
    // True once the record's end has passed, and always for one that never ends.
    static bool IsTimeOut(const GiftData& data);
    static bool isAuto(GiftGearType gearType) {
        return gearType == GiftGearType::AutoHighValue || gearType == GiftGearType::AutoLowValue;
    }
};
