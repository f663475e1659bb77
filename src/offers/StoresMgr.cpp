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
#include "economy/rewards/OwedRewards.h"
#include "economy/vip/VipManager.h"
#include "enums/BattlePassType.h"
#include "framework/events/EEvent.h"
#include "offers/OfferNews.h"
#include "offers/branch/GiftBranchManager.h"
#include "offers/goldPig/GoldPig.h"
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

// While a take's rewards are being paid. Gems wait for the server, and the next take waits for them.
PerRun<bool> isTaking;

// What the rest of a take came to, once its rewards are booked.
struct Done {
    // Whether the entry counts as a payment.
    bool isPayment = true;
    // What is shown once the rewards are paid.
    std::optional<OfferNews> onPaid;
};

// What taking an entry comes to: rewards that are booked and paid through the owed rewards, and the rest of the take,
// which acts on the game in the same step as the booking, so that neither happens without the other.
struct Grant {
    std::vector<RewardData> rewards;
    std::function<Done()> complete;
};

OfferNews shown(std::vector<RewardData> rewards) {
    return {.kind = OfferNews::Kind::RewardsShown, .rewards = std::move(rewards), .tag = logTag};
}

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

Done completeList(const std::vector<RewardData>& list) {
    for (const RewardData& reward : list) {
        if (isSpecial(reward.itemType)) DBUtils::SpecialItemTypeRewardProcess(reward.itemType, reward.count);
    }
    const bool isAdFree = lists::contains(list, MyItemType::AdFree, &RewardData::itemType);
    if (isAdFree && StoresMgr::AdFree()) return {.isPayment = false};
    if (isAdFree) {
        removeAds();
        LogEvent::ins().AF_NoADS();
    }
    return {.onPaid = shown(list)};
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
                    return Done{};
                }};
    if (reward) grant.rewards = reward->getRewardDatasOfShop();
    std::erase_if(grant.rewards, isFromClient);
    return grant;
}

Grant branchGrant(const cfbt_stores& row) {
    const std::optional<Grant> list = listGrant(row);
    return {list ? list->rewards : std::vector<RewardData>(), [list, id = row.id] {
                GiftBranchManager::ins().setGiftBranchStoreId(id);
                return list ? list->complete() : Done{};
            }};
}

// The gems on offer, or else those that the pig holds, are booked with the take and leave the pig in the same step:
// whenever the game ends, they are paid once, and never stay in the pig as well. The dialog's animation only shows
// them; a take made without it shows them in the reward dialog once they are paid.
Grant pigGrant() {
    const std::optional<int> offered = GoldPig::offered();
    const int gems = std::max(0, offered.value_or(DB::User().GoldPigAmount.Get()));
    std::vector<RewardData> rewards;
    if (gems > 0) rewards.push_back(RewardData().setMyItem(MyItemType::Gems, gems));
    return {rewards, [rewards, gems, isOffered = offered.has_value()] {
                DB::User().GoldPigAmount = std::max(0, DB::User().GoldPigAmount - gems);
                if (!isOffered) return Done{.onPaid = shown(rewards)};
                OfferNews::raise({.kind = OfferNews::Kind::GoldPigOpened, .rewards = rewards, .tag = logTag});
                return Done{};
            }};
}

Grant levelPassGrant(BasePass& pass) {
    return featureGrant(DataCfg::cfbt_rewards().find(pass.buyRewardId()), [&pass] { pass.onBuyFinish(); });
}

Grant goldPassGrant() {
    const cfbt_reward* reward = PassPeriodMgr::ins().GetBuyRewards();
    const Grant supply = featureGrant(reward, [] {});
    return {supply.rewards, [supply, reward] {
                supply.complete();
                PassManager::ins().BuySuccess();
                LogEvent::ins().Brund_Pass_Callback(BattlePassType::MainPass, PassManager::ins().curLevel());
                if (!reward) return Done{};
                return Done{.onPaid = OfferNews{.kind = OfferNews::Kind::PassSupplyShown,
                                                .rewards = reward->getRewardDatas(true, true, true),
                                                .tag = logTag}};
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

}  // namespace

bool StoresMgr::TakeEntry(const cfbt_stores& row) {
    if (*isTaking) return false;
    const std::optional<Grant> grant = _reward(row);
    if (!grant) {
        DB::Store().ClearRewardData(row.id);
        EEvent::ins().Emit(EEventName::IapBuyCallBack, false, &row);
        return false;
    }

    // From the booking on, the rewards are paid exactly once: now, or, where the server refuses their gems or the
    // game ends first, when it next answers. The rest of the take is done and saved with it, and its event says so.
    const OwedRewards::Ticket ticket = OwedRewards::ins().promise(grant->rewards, logTag);
    Done done;
    guarded([&] {
        LoginGuideManager::Instance().isPay = true;
        VipManager::Instance().OnProductPurchased(row);
        done = grant->complete();
        if (done.isPayment) LogPay(row.usd);
    });
    DB::Store().ClearRewardData(row.id);

    *isTaking = true;
    const auto onPaid = [news = done.onPaid] {
        *isTaking = false;
        if (news) OfferNews::raise(*news);
    };
    OwedRewards::ins().pay(ticket, false, onPaid, [] { *isTaking = false; });
    EEvent::ins().Emit(EEventName::IapBuyCallBack, true, &row);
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
