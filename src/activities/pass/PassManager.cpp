/*
 * Moves the saved gold pass record through its life: experience becomes levels, levels open
 * rewards, and the end of a period mails what a buyer left behind. `Trigger` picks the start or
 * the end from the state that `PassPeriodMgr` reports, and finished orders and gem purchases both
 * go through `AddLevelExp`. Progress and claim flags live in `DB::Pass()`, while the level rows
 * and `maxLevel` are a cache that is reloaded as the period is checked. Levels count from 1 but
 * reward flags and row lists from 0, so the reward of level 3 sits at index 2.
 */
#include "activities/pass/PassManager.h"

#include "activities/ActivityNews.h"
#include "activities/pass/PassPeriodMgr.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "data/player/User.h"
#include "data/records/EmailInfo.h"
#include "enums/BattlePassType.h"
#include "framework/time/GTimeCycle.h"
#include "services/analytics/LogEvent.h"
#include "services/mail/EmailManager.h"
#include "shell/ui/ShownScreens.h"

namespace {

// The benefits that end with the pass are picked by enum order: item types from this one up are
// zeroed, lower ones stay with the player. A new `MyItemType` placed above it falls under the same
// rule.
constexpr MyItemType firstBenefitKind = MyItemType::MaxEnergyLimit;
constexpr const char* dayFlag = "pass system";
constexpr const char* unlockTag = "GetBrundPass";
constexpr const char* claimTag = "PassReward";
constexpr const char* endTag = "gold pass over";

DataCenter::Pass& saved() {
    return DB::Pass();
}

BattleType periodBoard() {
    const cfbt_passPeriod* period = PassPeriodMgr::ins().GetPassPeriadCfg();
    return period ? period->expBattleType : BattleType::anyBattle;
}

}  // namespace

void PassManager::setup() {
    loadLevels();
}

// The last row's ID serves as the highest level, so the rows must come in rising order. With no
// rows `maxLevel` is 0, and the pass counts as being at its maximum.
void PassManager::loadLevels() {
    passLevelsDic = PassPeriodMgr::ins().GetPassCfgsDic();
    maxLevel = passLevelsDic.empty() ? 0 : passLevelsDic.back().second->ID;
}

const cfbt_pass* PassManager::levelRow(int level) const {
    const auto* row = passLevelsDic.find(level);
    return row ? *row : nullptr;
}

int PassManager::curLevel() const {
    return saved().LevelNow;
}

// The state and its handling.

PassManager::GoldPassState PassManager::CheckGoldPass() {
    loadLevels();
    // Any state but `NoStart` counts as running. `HasEndPop` is consulted after that, so an end
    // still owed waits until no period is active.
    if (PassPeriodMgr::ins().RefreshData() != ActivityState::NoStart) return GoldPassState::During;
    return saved().HasEndPop ? GoldPassState::End : GoldPassState::NoStart;
}

void PassManager::Trigger() {
    switch (CheckGoldPass()) {
        case GoldPassState::End: return EndGoldPass();
        case GoldPassState::During: return StartGoldPass();
        case GoldPassState::NoStart: return;
    }
}

void PassManager::StartGoldPass() {
    // This branch raises the news on any layer and leaves `IsFirstTime` as it was, so the checks
    // below still treat the next ordinary start as a first one.
    if (GTimeCycle::ins().getEverydayState(dayFlag) && saved().IsFirst) {
        ActivityNews::raise({.kind = ActivityNews::Kind::GoldPassDue});
        once = false;
        return;
    }
    // Adding 0 gains nothing but still converts an old experience total, and it grants a level if
    // the experience already held covers the next one. It comes before the reward check, which
    // depends on the level.
    AddLevelExp(periodBoard(), 0);
    // With nothing left to claim the screen stays away, except the first time.
    if (IsAllRewardsReceive() && !saved().IsFirstTime) return;
    if (!once && !ShownScreens::layerIs(MainLayerTypes::Home)) return;
    ActivityNews::raise({.kind = ActivityNews::Kind::GoldPassDue});
    saved().IsFirstTime = false;
    once = false;
}

void PassManager::EndGoldPass() {
    DataCenter::Pass& pass = saved();
    // The mail needs `EndTime` and the claim flags, so it is built before the fields below are
    // reset. Clearing `HasEndPop` afterwards keeps a later `Trigger` from mailing the same rewards
    // again.
    if (pass.isBuy() && !IsAllRewardsReceive()) {
        EmailSystem::EmailManager::Instance().RewardSendToEmail(EmailInfo::GetActivityRewardEmailInfo(
            EmailRewardActivityType::GoldBattlePass, pass.EndTime, GetGoldPassOverRewards()));
    }
    pass.EndTime = 0;
    pass.IsFirst = true;
    pass.HasEndPop = false;
    ResetOtherRewards();
}

void PassManager::ResetDatabase(int id) {
    const std::vector<const cfbt_pass*> rows = PassPeriodMgr::ins().GetPassCfgs(id);
    maxLevel = rows.empty() ? 0 : rows.back()->ID;
    passLevelsDic = {};
    for (const cfbt_pass* row : rows) passLevelsDic.set(row->ID, row);
    Log::info("mainBattlePass ResetDatabase");

    DataCenter::Pass& pass = saved();
    pass.Exp = 0;
    pass.ExpNow = 0;
    pass.LevelNow = 0;
    // The period that ends is still the saved one, so its temporary items go now.
    ResetOtherRewards();
    // One slot more than there are levels: with 30 levels the flags run from 0 to 30, and claims
    // use 0 to 29.
    pass.FreePassReward.Set(std::vector<bool>(maxLevel + 1, false));
    pass.PaidPassReward.Set(std::vector<bool>(maxLevel + 1, false));
}

void PassManager::ResetOtherRewards() {
    if (!saved().isBuy()) return;
    const cfbt_reward* reward = PassPeriodMgr::ins().GetBuyRewards();
    if (!reward) return;
    // The purchase reward's own row tells which items to clear, so the same list grants and
    // revokes.
    for (const RewardData& item : reward->getRewardDatas(false, false, true)) {
        if (item.type == RewardType::MyItem && item.itemType >= firstBenefitKind) {
            DB::User().setItem(item.itemType, 0, endTag, {}, true);
        }
    }
}

// Experience.

void PassManager::AddLevelExp(BattleType battleType, int expAdd) {
    DealOldLevel_from_150();
    if (PassPeriodMgr::ins().RefreshData() != ActivityState::During) return;
    loadLevels();
    const BattleType board = periodBoard();
    // A negative board value takes experience from every board; otherwise the boards must match.
    if (static_cast<int>(board) >= 0 && board != battleType) return;
    DataCenter::Pass& pass = saved();
    if (pass.LevelNow >= maxLevel) return;
    const cfbt_pass* next = levelRow(pass.LevelNow + 1);
    if (!next) return Log::error("no this level data: {}", pass.LevelNow + 1);

    // One call raises the level by at most one and carries the rest over. With 8 held, 5 added and
    // 10 needed, the total of 13 gives a level and leaves 3. A rest that would cover yet another
    // level waits for the next call.
    const int total = pass.ExpNow + expAdd;
    if (total < next->expOrderCount) {
        pass.ExpNow = total;
    } else {
        pass.ExpNow = total - next->expOrderCount;
        pass.LevelNow = pass.LevelNow + 1;
    }
}

// Converts a single running total into a level and a remainder. With rows costing 10, 20 and 30, a
// total of 35 pays for two levels and leaves 5. Zeroing `Exp` makes this happen once; a second
// pass would overwrite newer progress.
void PassManager::DealOldLevel_from_150() {
    DataCenter::Pass& pass = saved();
    if (pass.Exp == 0) return;
    int remaining = pass.Exp;
    int level = 0;
    for (const cfbt_pass* row : PassPeriodMgr::ins().GetPassCfgs()) {
        if (remaining - row->exp < 0) break;
        remaining -= row->exp;
        level = row->level;
    }
    Log::error("MainBattlePass curLevel:{0} curExp: {1}", level, remaining);
    pass.Exp = 0;
    pass.ExpNow = remaining;
    pass.LevelNow = level;
}

// Gives the full experience the next level asks for, not what is still missing; 0 at the last
// level or when its row is absent.
int PassManager::getNextLevelProgress() {
    if (curLevel() >= maxLevel) return 0;
    const cfbt_pass* next = levelRow(curLevel() + 1);
    if (!next) {
        Log::error("no this level data: {}", curLevel() + 1);
        return 0;
    }
    return next->expOrderCount;
}

float PassManager::getExpProgress() {
    if (curLevel() >= maxLevel) return 1;
    const int need = getNextLevelProgress();
    return need > 0 ? static_cast<float>(saved().ExpNow) / static_cast<float>(need) : 0;
}

// Rewards.

bool PassManager::IsAllRewardsReceive() {
    DataCenter::Pass& pass = saved();
    for (int index = 0; index < curLevel(); ++index) {
        if (!pass.isFreeReward(index)) return false;
    }
    if (!pass.isBuy()) return true;
    for (int index = 0; index < curLevel(); ++index) {
        if (!pass.isPaidReward(index)) return false;
    }
    return true;
}

std::vector<int> PassManager::GetAllCanReceiveFreeRewards() {
    const std::vector<const cfbt_pass*> rows = PassPeriodMgr::ins().GetPassCfgs();
    std::vector<int> ids;
    for (int index = 0; index < curLevel() && index < static_cast<int>(rows.size()); ++index) {
        if (!saved().isFreeReward(index)) ids.push_back(rows[index]->freeReward);
    }
    return ids;
}

// Does not look at whether the pass was bought, so the caller must, as `EndGoldPass` does before
// mailing.
std::vector<int> PassManager::GetAllCanReceivePaidRewards() {
    const std::vector<const cfbt_pass*> rows = PassPeriodMgr::ins().GetPassCfgs();
    std::vector<int> ids;
    for (int index = 0; index < curLevel() && index < static_cast<int>(rows.size()); ++index) {
        if (!saved().isPaidReward(index)) ids.push_back(rows[index]->paidReward);
    }
    return ids;
}

std::vector<RewardData> PassManager::GetGoldPassOverRewards() {
    std::vector<int> ids = GetAllCanReceiveFreeRewards();
    std::ranges::copy(GetAllCanReceivePaidRewards(), std::back_inserter(ids));
    std::vector<RewardData> rewards;
    // The end runs from any board or from home, so every product is kept, whichever board it belongs to.
    for (const int id : ids) {
        if (const cfbt_reward* row = DataCfg::cfbt_rewards().find(id)) {
            cfbt_reward::MergeRewardsData(rewards, row->getRewardDatas(false, false, true));
        }
    }
    return rewards;
}

bool PassManager::canClaim(int index, bool isFree) {
    DataCenter::Pass& pass = saved();
    // At level 3 the indexes 0 to 2 are open. Both free and paid claims need the level reached.
    if (index < 0 || index >= curLevel()) return false;
    if (isFree) return !pass.isFreeReward(index);
    return pass.isBuy() && !pass.isPaidReward(index);
}

void PassManager::claimReward(int index, bool isFree) {
    if (!canClaim(index, isFree)) return;
    const std::vector<const cfbt_pass*> rows = PassPeriodMgr::ins().GetPassCfgs();
    if (index >= static_cast<int>(rows.size())) return;
    const cfbt_pass& row = *rows[index];
    DataCenter::Pass& pass = saved();
    // Marked before the grant is booked, in the same frame: both are saved together, and a second tap finds it
    // taken.
    (isFree ? pass.FreePassReward : pass.PaidPassReward).Set(index, true);
    if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(isFree ? row.freeReward : row.paidReward)) {
        ActivityNews::grantEarned(reward->getRewardDatas(false, false, true), claimTag);
    }
    LogEvent::ins().Brund_Pass_Reward(BattlePassType::MainPass, curLevel(), index + 1, isFree);
}

// Buying.

const cfbt_pass* PassManager::GetNextUnlockGem() {
    const std::vector<const cfbt_pass*> rows = PassPeriodMgr::ins().GetPassCfgs();
    if (rows.empty() || curLevel() >= rows.back()->ID) return nullptr;
    // The list counts from 0, so the current level is itself the index of the next row: at level
    // 4, `rows[4]` is the fifth level.
    const int index = std::min(std::max(curLevel(), 0), rows.back()->ID - 1);
    return index < static_cast<int>(rows.size()) ? rows[index] : nullptr;
}

// Sums the gem price of every level above the current one: with levels 4 and 5 left at 10 and 20
// gems, the result is 30.
int PassManager::GetNeedUnlockGem() {
    int gems = 0;
    for (const cfbt_pass* row : PassPeriodMgr::ins().GetPassCfgs()) {
        if (row->ID > curLevel()) gems += row->gemCost;
    }
    return gems;
}

void PassManager::UnlockNextLevel(int cost, Callback<> succCall) {
    // Gems are taken only for a level that can still be given.
    if (PassPeriodMgr::ins().RefreshData() != ActivityState::During || !GetNextUnlockGem()) {
        return Log::error("pass: level {} cannot be bought now", curLevel() + 1);
    }
    // The period is remembered because the payment callback may run later; if another period has
    // begun by then, no level is added to it.
    const int period = saved().PeriodId;
    const auto paid = [this, period, succCall] {
        if (saved().PeriodId != period) return;
        // Adding the level's whole requirement lifts the level by one and keeps the experience
        // held: with 4 held and 10 needed, 14 minus 10 leaves 4. Passing the period's own board
        // gets it past the board check.
        AddLevelExp(periodBoard(), getNextLevelProgress());
        succCall();
    };
    DB::User().changeItem(MyItemType::Gems, -cost, unlockTag, paid, true, {}, true);
}

const cfbt_stores* PassManager::GetStore() const {
    const cfbt_passPeriod* period = PassPeriodMgr::ins().GetPassPeriadCfg();
    return period ? DataCfg::cfbt_storess().find(period->storeId) : nullptr;
}

void PassManager::BuySuccess() {
    // The purchase is recorded before the signal, so listeners already see the pass as bought.
    saved().setBuy();
    buySuccCB();
}

void PassManager::PassRedPoint() {
    // The dot shows while a reached reward is unclaimed; without a home entry there is nothing to
    // update.
    if (redObj) redObj->setActive(!IsAllRewardsReceive());
}
