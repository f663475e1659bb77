#include "offers/StoresMgr.h"

#include "activities/pass/BasePass.h"
#include "activities/pass/PassManager.h"
#include "activities/pass/PassPeriodMgr.h"
#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/player/Store.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/rewards/screens/RewardPop.h"
#include "economy/vip/VipManager.h"
#include "enums/BattlePassType.h"
#include "framework/events/EEvent.h"
#include "offers/branch/GiftBranchManager.h"
#include "offers/goldPig/screens/GoldPigPop.h"
#include "offers/weeklycard/WeeklyCardManager.h"
#include "platform/Host.h"
#include "platform/core/Lists.h"
#include "platform/vendors/AdService.h"
#include "platform/vendors/AttributionService.h"
#include "services/account/LoginGuideManager.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"

namespace {

constexpr const char* logTag = "Stores";

PerRun<bool> isTaking;

// What taking an entry comes to. Only its first half can fail, so a failure leaves everything as it was.
struct Grant {
    std::vector<RewardData> rewards;
    // Runs once those are granted, and answers whether the entry counts as a payment.
    std::function<bool()> complete;
};

// These act on the game, where other kinds are counted.
bool isSpecial(MyItemType kind) {
    using enum MyItemType;
    return countIsId(kind) || (kind >= GoldBattlePass && kind <= WishingPass);
}

bool isFromClient(const RewardData& reward) {
    const cf_myItems* item = DataCfg::cf_myItemss().find(reward.itemType);
    return item && item->changeType == "fromClient";
}

void removeAds() {
    StoresMgr::setAdFree(true);
    Ads::bannerHide();
    EEvent::ins().Emit(EEventName::BattleSideRefresh);
}

bool completeList(const std::vector<RewardData>& list) {
    for (const RewardData& reward : list) {
        if (isSpecial(reward.itemType)) DBUtils::SpecialItemTypeRewardProcess(reward.itemType, reward.count);
    }
    const bool isAdFree = lists::contains(list, MyItemType::AdFree, &RewardData::itemType);
    if (isAdFree && StoresMgr::AdFree()) return false;
    if (isAdFree) removeAds();
    RewardPop::tryShow(list, logTag, {}, true);
    if (isAdFree) LogEvent::ins().AF_NoADS();
    return true;
}

// The rewards that were recorded for the entry, or else those of its row, shown in the reward dialog.
std::optional<Grant> listGrant(const cfbt_stores& row) {
    std::optional<std::vector<RewardData>> list = DB::Store().GetRewardData(row.id);
    if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(row.rewardId); reward && !list) {
        list = reward->getRewardDatasOfShop();
    }
    if (!list) {
        Log::error("StoresMgr no find reward id:{0} in store id: {1}", row.rewardId, row.id);
        return std::nullopt;
    }
    // Infinite energy and bag slots stay among the counted kinds. A window ends at once unless its minutes are
    // counted, and it is the count of gifted slots that raises the bag's limit and keeps its prices down.
    Grant grant{*list, [list] { return completeList(*list); }};
    std::erase_if(grant.rewards, [](const RewardData& reward) {
        return isSpecial(reward.itemType) || reward.itemType == MyItemType::AdFree;
    });
    return grant;
}

// A feature that shows its own rewards. The row may be null.
Grant featureGrant(const cfbt_reward* reward, std::function<void()> activate) {
    Grant grant{{}, [reward, activate] {
                    activate();
                    if (reward) DBUtils::SetFormClientReward(*reward, logTag);
                    return true;
                }};
    if (reward) grant.rewards = reward->getRewardDatasOfShop();
    std::erase_if(grant.rewards, isFromClient);
    return grant;
}

Grant branchGrant(const cfbt_stores& row) {
    const std::optional<Grant> list = listGrant(row);
    return {list ? list->rewards : std::vector<RewardData>(), [list, id = row.id] {
                GiftBranchManager::ins().setGiftBranchStoreId(id);
                return !list || list->complete();
            }};
}

// The gems that the pig holds (or held when its dialog opened) are granted with the take, and only its success takes
// them out of the pig, so a refused grant leaves it as it was. The dialog's animation only shows them.
Grant pigGrant() {
    const Ref<GoldPigPop> pop = GoldPigPop::ins();
    const int gems = pop ? pop->curGoldPig : DB::User().GoldPigAmount.Get();
    Grant grant = featureGrant(nullptr, [pop, gems] {
        DB::User().GoldPigAmount = std::max(0, DB::User().GoldPigAmount - gems);
        if (pop) {
            pop->buyCompelete();
        } else {
            DB::User().changeItemNotify(MyItemType::Gems, gems, logTag);
        }
    });
    if (gems > 0) grant.rewards = {RewardData().setMyItem(MyItemType::Gems, gems)};
    return grant;
}

Grant levelPassGrant(BasePass& pass) {
    return featureGrant(DataCfg::cfbt_rewards().find(pass.buyRewardId()), [&pass] { pass.onBuyFinish(); });
}

Grant goldPassGrant() {
    const cfbt_reward* reward = PassPeriodMgr::ins().GetBuyRewards();
    const Grant supply = featureGrant(reward, [reward] {
        const auto refreshBag = [] { EEvent::ins().Emit(EEventName::OnBagRefresh); };
        if (reward) RewardPop::tryShowActiveBattle(*reward, logTag, {}, true, {}, refreshBag);
    });
    return {supply.rewards, [supply] {
                supply.complete();
                PassManager::ins().BuySuccess();
                LogEvent::ins().Brund_Pass_Callback(BattlePassType::MainPass, PassManager::ins().curLevel());
                return true;
            }};
}

std::optional<Grant> _reward(const cfbt_stores& row) {
    switch (row.giftType) {
        case IapGiftType::GoldPig: return pigGrant();
        case IapGiftType::TimePass: return levelPassGrant(BasePass::TimeBattle());
        case IapGiftType::WishingPass: return levelPassGrant(BasePass::WishingPass());
        case IapGiftType::GoldPass: return goldPassGrant();
        case IapGiftType::Branch: return branchGrant(row);
        case IapGiftType::WeeklyCard:
        case IapGiftType::SuperWeeklyCard:
            return featureGrant(DataCfg::cfbt_rewards().find(row.rewardId),
                                [kind = row.giftType] { WeeklyCardManager::Instance().BuyFinished(kind); });
        default: return listGrant(row);
    }
}

void endTake(const cfbt_stores* row, bool succeeded) {
    *isTaking = false;
    DB::Store().ClearRewardData(row->id);
    EEvent::ins().Emit(EEventName::IapBuyCallBack, succeeded, row);
}

}  // namespace

bool StoresMgr::TakeEntry(const cfbt_stores& row) {
    if (*isTaking) return false;
    const std::optional<Grant> grant = _reward(row);
    if (!grant) {
        endTake(&row, false);
        return false;
    }

    const auto onGranted = [row = &row, complete = grant->complete] {
        guarded([&] {
            LoginGuideManager::Instance().isPay = true;
            VipManager::Instance().OnProductPurchased(*row);
            if (complete()) LogPay(row->usd);
        });
        endTake(row, true);
    };
    *isTaking = true;
    RewardPop::SaveRewardData(grant->rewards, logTag, false, onGranted, [row = &row] { endTake(row, false); });
    return true;
}

bool StoresMgr::AdFree() {
    return DB::User().AdFree;
}

void StoresMgr::setAdFree(bool adFree) {
    DB::User().AdFree = adFree;
}

void StoresMgr::LogPay(float usd) {
    DataCenter::Track& track = DB::Track();
    const bool isFirst = ++track.BuyNum == 1;
    track.PayAll += usd;
    if (isFirst) track.PayFirst = usd;

    LogEvent::ins().UserAdd("PayNum", 1);
    LogEvent::ins().UserAdd("PayMoney", usd);
    LogEvent::ins().AF_TriggerPrice(usd);
    Host::ads().setPayerSegment(track.PayAll.Get());
    if (isFirst) Host::attribution().sendEvent("PayFirst", {{"usd", fmt::format("{}", usd)}});
}
