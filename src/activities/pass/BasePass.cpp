/*
 * Runs passes whose levels are earned with experience or bought, and whose levels pay a free and a
 * paid reward. A shared base holds the rules, and two subclasses differ in when they open, on
 * which board they pop up and what they mail at the end. The saved record keeps period, state,
 * level, experience, claims and purchase, while the object caches the table rows of one period, so
 * a config must be loaded before levels are looked up. A period is found, started, checked while
 * it runs and ended through the hooks for timed activities; at the end, rewards are mailed before
 * benefits and state are reset.
 */
#include "activities/pass/BasePass.h"

#include <algorithm>

#include "activities/ActivityNews.h"
#include "activities/pass/PassManager.h"
#include "board/areas/BattleAreaUtils.h"
#include "board/live/GBattle.h"
#include "chance/wishing/WishingActivityManager.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/BoardRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/activities/BattlePass.h"
#include "data/player/User.h"
#include "data/records/BattlePassData.h"
#include "data/records/EmailInfo.h"
#include "economy/rewards/OwedRewards.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "offers/StoresMgr.h"
#include "platform/core/Lists.h"
#include "services/analytics/LogEvent.h"
#include "services/mail/EmailManager.h"
#include "shell/ui/ShownScreens.h"

namespace {

constexpr int noServerTimeLevel = 10;
// Item kinds from this value upwards count as benefits that PassEnd sets to 0, so the order of
// MyItemType matters: a kind placed after it is wiped when a bought pass that hands it out ends.
constexpr MyItemType firstBenefitKind = MyItemType::MaxEnergyLimit;
constexpr const char* buyTag = "pass buy";
constexpr const char* endTag = "gold pass over";

bool activeBoardIs(BattleType battleType) {
    const Ref<GBattle> active = GBattle::ActiveBattle();
    return active && active->battleType() == battleType;
}

// "kind|count" of a price. Throws on a text that is not one.
std::pair<MyItemType, int> parsePrice(const std::string& text) {
    // "3|50" gives kind 3 and count 50. std::stoi throws as well when a part does not start with a
    // number or is out of range, so callers catch std::exception.
    const std::vector<std::string> parts = GUtils::SplitStringToStringList(text, '|');
    if (parts.size() != 2) throw std::invalid_argument(fmt::format("a price is a kind and a count: \"{}\"", text));
    return {static_cast<MyItemType>(std::stoi(parts[0])), std::stoi(parts[1])};
}

// The pass of the time board that the schedule offers now.
class BattlePass final : public BasePass {
public:
    BattlePass() : BasePass(BattlePassType::TimePass, "TimePass") {}

protected:
    bool popsOnActiveBoard() const override { return activeBoardIs(GetBattleType()); }

    void _ShowPop(bool isForce, const Callback<>& endCall) override {
        ActivityNews::raise(
            {.kind = ActivityNews::Kind::PassShown, .pass = PassType(), .isForce = isForce, .closed = endCall});
    }

    bool IsOpen(const cfbt_battlePass& passCfg, int64_t& startTime, int64_t& endTime) override {
        if (DB::User().Level < passCfg.levelLimit) return false;
        // Besides the player's level, the row must belong to the time board on offer. When the
        // schedule moves to a board of another type, the pass stops being open even if its own
        // dates still run.
        const cfbt_battleArea* area = BattleAreaUtils::GetCurrentTimeBattleArea();
        if (!area || area->battleType != passCfg.battleType) return false;
        return IsValidTime(passCfg, startTime, endTime);
    }

    void PassWillEndEvent() override {
        // Without a purchase nothing is mailed. With one, the free rewards left unclaimed go along
        // with the paid ones.
        if (!isBuy()) return;
        mailEnd(getEndAllLevelRewards(true), EmailRewardActivityType::TimeBattlePass);
    }
};

// The pass of the wishing pool, played on the main board and shown on a tab of the pool's screen.
class WishingLevelPass final : public BasePass {
public:
    WishingLevelPass() : BasePass(BattlePassType::WishingPass, "WishingPass") {}

protected:
    bool popsOnActiveBoard() const override { return activeBoardIs(BattleType::battle); }

    void _ShowPop(bool isForce, const Callback<>& /*endCall*/) override {
        // An unasked pop gives way when the screens do not allow one now; a forced one skips this
        // test.
        if (!isForce && !ShownScreens::autoPopMayShow()) return;
        ActivityNews::raise({.kind = ActivityNews::Kind::PassShown, .pass = PassType(), .isForce = isForce});
    }

    void PassWillEndEvent() override {
        if (!isBuy()) return;
        // Only the paid rewards left are mailed, and the wishing activity converts them first.
        mailEnd(WishingActivityManager::ins().EndRewardConversion(getEndAllLevelRewards(false)),
                EmailRewardActivityType::WishPassEnd);
    }
};

}  // namespace

BasePass& BasePass::TimeBattle() {
    // A function-local static is built at the first call, so it does not depend on the order in
    // which files initialize their globals.
    static PerRun<BattlePass> pass;
    return *pass;
}

BasePass& BasePass::WishingPass() {
    static PerRun<WishingLevelPass> pass;
    return *pass;
}

BasePass::BasePass(BattlePassType type, std::string buyLevelLog)
    : _passType(type), BUY_LEVEL_LOG(std::move(buyLevelLog)) {}

// Each gain is offered to both passes, and each one decides in _AddExp whether it counts. Only
// gains from orders go on to PassManager.
void BasePass::AddExp(::PassExpType expType, ::BattleType battleType, int expAdd, MyItemType itemType) {
    TimeBattle()._AddExp(expType, battleType, expAdd, itemType);
    WishingPass()._AddExp(expType, battleType, expAdd, itemType);
    if (expType == ::PassExpType::Order) PassManager::ins().AddLevelExp(battleType, expAdd);
}

// The result of getData is dereferenced at once, so a record must exist for the pass type.
BattlePassData& BasePass::record() const {
    return *DB::BattlePass().getData(_passType);
}

bool BasePass::isBuy() const {
    return DB::BattlePass().isBuy(_passType);
}

std::optional<int> BasePass::runningPeriodId() const {
    const BattlePassData& saved = record();
    if (saved.state != ActivityState::During) return std::nullopt;
    return saved.id;
}

// Experience.

void BasePass::_AddExp(::PassExpType expType, ::BattleType battleType, int expAdd, MyItemType itemType) {
    if (expType != _passExpType || expAdd <= 0) return;
    // A battle type of -1 in the config accepts experience from every board.
    if (static_cast<int>(_battleType) != -1 && _battleType != battleType) return;
    const BattlePassData& saved = record();
    if (saved.state != ActivityState::During) return;
    if (expType == ::PassExpType::Item && itemType != _expItemType) return;
    if (saved.level >= maxLevel) return;

    if (const cfbt_battlePassLevel* next = levelRow(saved.level + 1)) {
        // With 80 saved, 50 gained and 100 needed, the pass rises one level and keeps 30. One call
        // raises at most one level, and what is left over stays as experience even if it would
        // cover the next level too.
        const int total = saved.exp + expAdd;
        if (total >= next->exp) {
            DB::BattlePass().setExpLevel(_passType, saved.level + 1, total - next->exp);
        } else {
            DB::BattlePass().setExpLevel(_passType, saved.level, total);
        }
    } else {
        logMissingLevel(saved.level + 1);
    }
    EEvent::ins().Emit(EEventName::OnPassExpChange, _passType);
}

// The map stores pointers to table rows, so find gives a pointer to a pointer. Null means that the
// loaded period has no such level.
const cfbt_battlePassLevel* BasePass::levelRow(int level) const {
    const auto* row = cfgLevels.find(level);
    return row ? *row : nullptr;
}

void BasePass::logMissingLevel(int level) const {
    Log::error(fmt::format("{0} BattlePass: {1} no this level data: ", _passType, record().id) + std::to_string(level));
}

float BasePass::getExpProgress() {
    const BattlePassData& saved = record();
    // At the last level there is no next row to measure against, so the bar counts as full. Below
    // it, 30 of 120 gives 0.25, and a level that needs no experience also counts as full.
    if (saved.level >= maxLevel) return 1;
    const cfbt_battlePassLevel* next = levelRow(saved.level + 1);
    if (!next) {
        logMissingLevel(saved.level + 1);
        return 0;
    }
    return next->exp > 0 ? static_cast<float>(saved.exp) / static_cast<float>(next->exp) : 1;
}

// Rewards.

namespace {

// Sorted by level, as the loops below stop at the first row above the player's level and would
// miss rewards in another order.
std::vector<const cfbt_battlePassLevel*> ascending(const BasePass::Levels& levels) {
    std::vector<const cfbt_battlePassLevel*> rows;
    for (const auto& [level, row] : levels) rows.push_back(row);
    std::ranges::sort(rows, {}, &cfbt_battlePassLevel::level);
    return rows;
}

}  // namespace

// Finds the lowest reached level with something to claim. At level 5 without a purchase, with the
// free rewards of 1 to 3 claimed, it returns 4 and sets hasReward. If nothing waits, the result is
// the level before the first unreached row, here 5 when row 6 exists, or one below the saved level
// when no row lies above it. Only hasReward tells these cases apart.
int BasePass::getCanRewardLevel(bool& hasReward) {
    hasReward = false;
    const BattlePassData& saved = record();
    const bool bought = isBuy();
    for (const cfbt_battlePassLevel* row : ascending(cfgLevels)) {
        if (row->level > saved.level) return row->level - 1;
        const bool freeWaits = !lists::contains(saved.freeLevelRewards, row->level);
        const bool paidWaits = bought && !lists::contains(saved.paidLevelRewards, row->level);
        if (freeWaits || paidWaits) {
            hasReward = true;
            return row->level;
        }
    }
    return saved.level - 1;
}

bool BasePass::IsCanGetReward() {
    bool hasReward = false;
    getCanRewardLevel(hasReward);
    return hasReward;
}

// Lists what was reached but not claimed. At level 3 of a bought pass, with free 1 and 2 and paid
// 1 claimed, it takes paid 2, free 3 and paid 3; with the flag false, only paid 2 and 3. Claims
// are not marked here, so calling it twice gives the same rewards twice.
std::vector<RewardData> BasePass::getEndAllLevelRewards(bool isContaisFree) {
    const BattlePassData& saved = record();
    const bool bought = isBuy();
    std::vector<int> ids;
    for (const cfbt_battlePassLevel* row : ascending(cfgLevels)) {
        if (row->level > saved.level) break;
        if (isContaisFree && !lists::contains(saved.freeLevelRewards, row->level)) ids.push_back(row->freeReward);
        if (bought && !lists::contains(saved.paidLevelRewards, row->level)) ids.push_back(row->paidReward);
    }
    std::vector<RewardData> rewards;
    for (const int id : ids) {
        // An id of 0 stands for a level without a reward on that side and is skipped.
        const cfbt_reward* reward = id != 0 ? DataCfg::cfbt_rewards().find(id) : nullptr;
        // Ends run from any board or from home, so every product is kept, whichever board it belongs to.
        if (reward) cfbt_reward::MergeRewardsData(rewards, reward->getRewardDatas(false, false, true));
    }
    return rewards;
}

bool BasePass::hasBuyAndGotAllRewards() {
    return isBuy() && !IsCanGetReward();
}

bool BasePass::canClaim(int level, bool isFree) {
    const BattlePassData& saved = record();
    // The check for a row is what lets claim dereference levelRow without a test of its own.
    if (saved.state != ActivityState::During || level > saved.level || !levelRow(level)) return false;
    if (!isFree && !isBuy()) return false;
    const std::vector<int>& claimed = isFree ? saved.freeLevelRewards : saved.paidLevelRewards;
    return !lists::contains(claimed, level);
}

void BasePass::claim(int level, bool isFree, Callback<> succCall) {
    if (!canClaim(level, isFree)) return;
    const cfbt_battlePassLevel& row = *levelRow(level);
    const int rewardId = isFree ? row.freeReward : row.paidReward;
    const cfbt_reward* reward = DataCfg::cfbt_rewards().find(rewardId);
    // The claim is marked before the grant is booked, in the same frame, so both are saved together.
    DB::BattlePass().setLevelReward(_passType, level, isFree);
    // A reward id without a row grants nothing, yet the level stays marked as claimed, and the
    // event and succCall still follow.
    if (reward) {
        LogEvent::ins().Brund_Pass_Reward(_passType, record().level, level, isFree);
        ActivityNews::grantEarned(reward->getRewardDatas(false, false, true), enumName(_passType) + "Reward");
    }
    EEvent::ins().Emit(EEventName::PassLevelRewardGet);
    succCall();
}

// Purchases.

MyItemType BasePass::getBuyItem(std::string& price) {
    if (cfg && !cfg->openItem.empty()) {
        try {
            const auto [kind, count] = parsePrice(cfg->openItem);
            price = std::to_string(count);
            return kind;
        } catch (const std::exception& problem) {
            Log::error("e: {}", problem.what());
        }
    }
    const cfbt_stores* store = cfg ? DataCfg::cfbt_storess().find(cfg->storeId) : nullptr;
    price = store ? store->price : "";
    if (store && price.empty()) price = fmt::format("${}", store->usd);
    return MyItemType::INVALID;
}

void BasePass::buy() {
    if (!cfg || record().state != ActivityState::During || isBuy()) return;
    std::string price;
    const MyItemType kind = getBuyItem(price);
    const int level = record().level;
    // INVALID selects the store. This branch must return before the std::stoi below, which can
    // only read the plain count of an item price.
    if (kind == MyItemType::INVALID) {
        LogEvent::ins().Brund_Pass_Click(_passType, level, "Activity");
        const cfbt_stores* store = DataCfg::cfbt_storess().find(cfg->storeId);
        if (!store) return Log::error("BattlePass {} has no store row {}", _passType, cfg->storeId);
        if (StoresMgr::TakeEntry(*store)) LogEvent::ins().Brund_Pass_Buy(_passType, level);
        return;
    }

    // Period, level and reward are fixed before the payment, so the purchase is booked for the
    // period in which it was ordered.
    const int period = record().id;
    const int count = std::stoi(price);
    const cfbt_reward* reward = GetRewardCfg();
    const auto paid = [this, level, period, reward] {
        LogEvent::ins().Brund_Pass_Click(_passType, level, "Activity");
        LogEvent::ins().Brund_Pass_Buy(_passType, level);
        // The item path has no store step to hand out the purchase reward, so it is booked here.
        DB::BattlePass().setBuySucc(_passType, period);
        if (reward) OwedRewards::ins().grant(reward->getRewardDatas(false, false, true), buyTag, true);
        onBuyFinish();
    };
    DB::User().changeItem(kind, -count, buyTag, paid, true, {}, true);
}

// Shows the purchase reward but does not grant it; on the item path the grant is booked just
// before this call.
void BasePass::onBuyFinish() {
    if (const cfbt_reward* reward = GetRewardCfg()) {
        ActivityNews::raise({.kind = ActivityNews::Kind::RewardsShown,
                             .rewards = reward->getRewardDatas(false, false, true),
                             .tag = "Stores"});
    }
    DB::BattlePass().setBuySucc(_passType, record().id);
    LogEvent::ins().Brund_Pass_Callback(_passType, record().level);
    EEvent::ins().Emit(EEventName::OnPassBuy, _passType);
}

int BasePass::buyRewardId() const {
    return cfg ? cfg->rewardId : 0;
}

const cfbt_reward* BasePass::GetRewardCfg() const {
    return cfg ? DataCfg::cfbt_rewards().find(cfg->rewardId) : nullptr;
}

int BasePass::getBuyLevelItem(int level, MyItemType& itemType) const {
    // Set first, so that each failing path leaves INVALID along with a count of 0, which buyLevel
    // refuses to sell.
    itemType = MyItemType::INVALID;
    if (level > maxLevel) return 0;
    const cfbt_battlePassLevel* row = levelRow(level);
    if (!row) {
        logMissingLevel(level);
        return 0;
    }
    try {
        const auto [kind, count] = parsePrice(row->openItem);
        itemType = kind;
        return count;
    } catch (const std::exception& problem) {
        Log::error("e: {}", problem.what());
        return 0;
    }
}

void BasePass::buyLevel(Callback<> endCall) {
    const BattlePassData& saved = record();
    if (saved.state != ActivityState::During || saved.level >= maxLevel) return;
    MyItemType kind = MyItemType::INVALID;
    const int count = getBuyLevelItem(saved.level + 1, kind);
    // A level without a readable price is not given away.
    if (count <= 0 || kind == MyItemType::INVALID) {
        return Log::error("BattlePass {} level {} has no price, and is not sold", _passType, saved.level + 1);
    }
    const int period = saved.id;
    const auto paid = [this, period, count, endCall] {
        BattlePassData& now = record();
        // Checked again once the payment is through: if the period has changed or ended meanwhile,
        // the level must not go to another period's record.
        if (now.id != period || now.state != ActivityState::During) return;
        // The level is read afresh, as experience may have raised it since the order. The
        // experience already gathered is kept: level 4 with 30 becomes level 5 with 30.
        DB::BattlePass().setExpLevel(_passType, now.level + 1, now.exp);
        LogEvent::ins().Brund_Pass_Cost(_passType, now.level, now.level + 1, count);
        endCall();
    };
    DB::User().changeItem(kind, -count, BUY_LEVEL_LOG, paid, true, {}, true);
}

// Showing and ending.

void BasePass::ShowPassPop(Callback<> endCall) {
    if (record().state == ActivityState::During) _ShowPop(true, endCall);
}

// The fallback for a pass without a screen of its own; it only logs, and endCall is not run.
void BasePass::_ShowPop(bool, const Callback<>&) {
    Log::error("通行证无弹窗弹出！！！！！！！！！！！！");
}

// A pass that owes something at its end must override this, as the base version only logs.
void BasePass::PassWillEndEvent() {
    Log::error("请检查通行证结束前是否有事件需要触发，如果需要，请重写此方法");
}

void BasePass::mailEnd(std::vector<RewardData> rewards, EmailRewardActivityType kind) {
    // With nothing left to claim, no empty mail is sent.
    if (rewards.empty()) return;
    EmailSystem::EmailManager::Instance().RewardSendToEmail(
        EmailInfo::GetActivityRewardEmailInfo(kind, record().endTime, std::move(rewards)));
}

// Takes back the benefits of a bought pass. The reward row is read from the loaded config, so that
// must still be the ending period's when this runs.
void BasePass::PassEnd() {
    const cfbt_reward* reward = GetRewardCfg();
    if (isBuy() && reward) {
        for (const RewardData& item : reward->getRewardDatas(false, false, true)) {
            if (item.type == RewardType::MyItem && item.itemType >= firstBenefitKind) {
                DB::User().setItem(item.itemType, 0, endTag);
            }
        }
    }
    SetState(ActivityState::NoStart);
    EEvent::ins().Emit(EEventName::OnPassEnd);
}

// The timed-activity hooks.

void BasePass::SetState(ActivityState state) {
    DB::BattlePass().setState(_passType, state);
}

ActivityState BasePass::GetState() {
    return record().state;
}

int64_t BasePass::GetStartTime() {
    return record().startTime;
}

int64_t BasePass::GetEndTime() {
    return record().endTime;
}

int BasePass::GetActivityPeriods() {
    return record().id;
}

// Stands in for the schedule when there is no server time: the pass runs from player level 10 on
// and has not started below it.
ActivityState BasePass::GetNoServerTimeState() {
    return DB::User().Level < noServerTimeLevel ? ActivityState::NoStart : ActivityState::During;
}

void BasePass::SetActivityConfig(int periods) {
    // The cached rows are kept while the period stays the same, which spares a scan of the level
    // table on repeated calls.
    if (cfg && periods == periodsTmp) return;
    loadConfig(periods);
}

void BasePass::loadConfig(int periods) {
    cfg = BattlePassUtils::getPassCfg(periods);
    cfgLevels = BattlePassUtils::getPassLevelCfgs(periods, maxLevel);
    periodsTmp = periods;
    if (!cfg) throw std::runtime_error("cfbt_battlePass has neither the row nor row 1");
    _passExpType = static_cast<::PassExpType>(cfg->expType);
    _expItemType = cfg->expItemType;
    _battleType = cfg->battleType;
}

// Returns the id of the first row of this pass type that is open and has levels, or -1 if there is
// none or a row throws. durDays is always 0, since the dates come from the row itself.
int BasePass::JudgeStartActivity(int& durDays) {
    durDays = 0;
    try {
        for (const auto& [id, row] : DataCfg::cfbt_battlePasss()) {
            if (row.type != _passType) continue;
            int64_t start = 0;
            int64_t end = 0;
            if (!IsOpen(row, start, end)) continue;
            int maxLevelOfRow = 0;
            // A period without levels would start a pass that can neither rise nor pay, so the
            // search goes on to the next row.
            if (BattlePassUtils::getPassLevelCfgs(row.id, maxLevelOfRow).empty()) continue;
            return row.id;
        }
    } catch (const std::exception& problem) {
        Log::error("battlePass JudgeStartActivity error: {}", problem.what());
    }
    return -1;
}

bool BasePass::IsOpen(const cfbt_battlePass& passCfg, int64_t& startTime, int64_t& endTime) {
    if (DB::User().Level < passCfg.levelLimit) return false;
    return IsValidTime(passCfg, startTime, endTime);
}

bool BasePass::IsValidTime(const cfbt_battlePass& passCfg, int64_t& startTime, int64_t& endTime) const {
    // A weekly range wins over fixed dates when a row has both.
    if (!passCfg.weekTime.empty()) return GTimeUtils::IsTimeBetweenWeekRange(passCfg.weekTime, '|', startTime, endTime);
    if (GUtils::IsValidTime(passCfg.openTime)) {
        startTime = GUtils::getTimestamp(passCfg.openTime, false);
        endTime = GUtils::getTimestamp(passCfg.openTime, true);
        return true;
    }
    // Both times are set to 0, so a caller that ignores the result does not keep older ones.
    startTime = endTime = 0;
    return false;
}

void BasePass::ActivityStart(int periods) {
    // A new period may pop up by itself once again.
    autoPopFlag = false;
    // Loaded even when the period number is unchanged, unlike in SetActivityConfig. It has to come
    // before the dates, which are read from cfg.
    loadConfig(periods);
    int64_t start = 0;
    int64_t end = 0;
    IsValidTime(*cfg, start, end);
    DB::BattlePass().start(_passType, *cfg, start, end);
}

bool BasePass::JudgeDuring() {
    // A record whose row is gone must not run on under the dates of the row that stands in for it.
    if (!cfg || cfg->id != record().id) return false;
    int64_t start = 0;
    int64_t end = 0;
    if (!IsOpen(*cfg, start, end)) return false;
    // The saved dates follow the table at each check, so a changed schedule reaches a pass that is
    // already running.
    DB::BattlePass().setTime(_passType, start, end);
    return true;
}

bool BasePass::DuringPop(bool isForcePop, const Callback<>& endCall) {
    if (!popsOnActiveBoard() || record().state != ActivityState::During) return false;
    bool hasReward = false;
    // Waiting rewards are only looked up away from the home screen. At home hasReward stays false,
    // so an unforced pop comes at most once per period there.
    if (!ShownScreens::layerIs(MainLayerTypes::Home)) getCanRewardLevel(hasReward);
    if (isForcePop) {
        _ShowPop(true, endCall);
        return true;
    }
    if (autoPopFlag && !hasReward) return false;
    // Set before the test for a purchase, so a bought pass with nothing to claim uses up its turn
    // without showing.
    autoPopFlag = true;
    if (isBuy() && !hasReward) return false;
    _ShowPop(false, endCall);
    return true;
}

bool BasePass::EndingPop(bool /*isForcePop*/, const Callback<>& endCall) {
    // Mailing comes first, as it reads the purchase, the claims and the end time of the period
    // that PassEnd then closes. Only after that does refresh look at the state again.
    PassWillEndEvent();
    PassEnd();
    refresh(false);
    endCall();
    // False although the end was handled, as no dialog was shown; endCall has already run.
    return false;
}

// Tables.

const cfbt_battlePass* BattlePassUtils::getPassCfg(int id) {
    if (const cfbt_battlePass* row = DataCfg::cfbt_battlePasss().find(id)) return row;
    return DataCfg::cfbt_battlePasss().find(1);
}

BasePass::Levels BattlePassUtils::getPassLevelCfgs(int id, int& maxLevel) {
    BasePass::Levels levels;
    maxLevel = 0;
    // Collects the rows of one period and its highest level. The map points into the table, so it
    // is valid only as long as the table's rows stay in place. An id of 0 or less gives an empty
    // map without an error in the log.
    for (const cfbt_battlePassLevel& row : DataCfg::cfbt_battlePassLevels()) {
        if (row.period != id) continue;
        levels.set(row.level, &row);
        maxLevel = std::max(maxLevel, row.level);
    }
    if (id > 0 && levels.empty()) Log::error("致命错误，通行证奖励未配置 期号： {}", id);
    return levels;
}

// Marks a pass as bought when it is granted as an item. A level pass must be running, since the
// purchase is stored for its current period; otherwise this logs and changes nothing. The purchase
// reward is not granted here. The gold pass is kept by PassManager, and other kinds are refused.
void BasePass::SupplyAgain(MyItemType pass) {
    const auto supplyLevelPass = [](const BasePass& levelPass, BattlePassType type) {
        const std::optional<int> period = levelPass.runningPeriodId();
        if (!period) return Log::error("The {} that was granted is not running", type);
        DB::BattlePass().setBuySucc(type, *period);
        EEvent::ins().Emit(EEventName::OnPassBuy, type);
    };
    if (pass == MyItemType::TimeBattlePass) return supplyLevelPass(TimeBattle(), BattlePassType::TimePass);
    if (pass == MyItemType::WishingPass) return supplyLevelPass(WishingPass(), BattlePassType::WishingPass);
    if (pass != MyItemType::GoldBattlePass) return Log::error("非法调用： {}", pass);
    PassManager::ins().BuySuccess();
    EEvent::ins().Emit(EEventName::OnPassBuy, BattlePassType::MainPass);
}
