/*
 * Runs the bingo card: it starts periods, sets the day's free counts and prices, and draws and
 * grants what a box holds. SetActivityConfig() loads the period row and the weights that the draws
 * rely on, while progress lives in the saved Bingo module. GrantBingoReward() is the main path: it
 * takes a guaranteed prize or a weighted draw, has it paid, and records the box. A full card is
 * cleared in the save first, and the screen follows later through `_isRefreshUI` and
 * RefreshBingo().
 */
#include "chance/bingo/BingoActivityManager.h"

#include <numeric>

#include "chance/ChancePeriods.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ChanceRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/chance/Bingo.h"
#include "data/player/User.h"
#include "economy/rewards/OwedRewards.h"
#include "enums/ScratchType.h"
#include "framework/time/GTimeCycle.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Random.h"
#include "services/analytics/LogEvent.h"

namespace {

// How a period row whose days cannot be read is logged.
constexpr const char* timeComplaint = "cfg_bingo_periodss OpenTime配置错误 ： ";

DataCenter::Bingo& save() {
    return DB::Bingo();
}

constexpr int boxCount = BingoActivityManager::BINGO_ITEM_ROW_COUNT * BingoActivityManager::BINGO_ITEM_COL_COUNT;
// The level logged for a guaranteed prize; a normal draw overwrites it with its own.
constexpr int bigRewardLevel = 0;

std::vector<RewardData> rewardRow(int id, std::string_view complaint) {
    const cfbt_reward* row = DataCfg::cfbt_rewards().find(id);
    if (!row) {
        Log::error("{}{}", complaint, id);
        return {};
    }
    return row->getRewardDatas(false, false, true);
}

}  // namespace

ActivityState BingoActivityManager::RefreshData() {
    if (GTimeCycle::ins().getEverydayState("CheckBingoNewDay")) {
        DataCenter::Bingo& module = save();
        module.ToDayDiamondBuyCount = 0;
        module.ToDayCollectGoodsBuyCount = 0;
        module.ToDayFreeResidueCount = 0;
        module.ToDayOpenCount = 0;
        module.TodayRefreshCount = 0;
        module.TodayResidueRefreshCount = 0;
        // Must follow the zeroing above: it writes just the free counts that are switched on, and
        // the others stay at 0.
        InitToDayDBData();
    }
    return ActivityManagerBase::RefreshData();
}

void BingoActivityManager::InitToDayDBData() {
    const cf_const& constants = cf_const::values();
    if (constants.isOpenBingoEveryDayFreeCount) save().ToDayFreeResidueCount = constants.bingoEveryDayFreeCount;
    if (constants.isOpenBingoRefresh) save().TodayResidueRefreshCount = constants.BingoTodayRefreshFreeCount;
}

void BingoActivityManager::SetActivityConfig(int periods) {
    // Period numbers below 1, such as the -1 for "none open", fall back to row 1.
    _bingoPeriodsCfg = DataCfg::cfg_bingo_periodss().find(std::max(1, periods));
    if (!_bingoPeriodsCfg) {
        Log::error("bingo 活动配置错误");
        return;
    }
    _basicWeightDict.clear();
    _dynamicWeightDict.clear();
    for (const auto& [key, row] : DataCfg::cfg_bingo_rewardPoolInfos()) {
        if (_basicWeightDict.contains(key)) {
            Log::error("bingo奖池中key 重复 ： {}", key);
            break;
        }
        // A row of this table plays two parts. Its key as a reward level gives the initial weight
        // here; its key as a spending level gives the extra weights per reward level below.
        _basicWeightDict.set(key, row.initialWeight);
        if (!_dynamicWeightDict.contains(key)) _dynamicWeightDict.set(key, row.GetDynamicWeightInfoDict());
    }
}

void BingoActivityManager::ActivityStart(int periods) {
    DataCenter::Bingo& module = save();
    // These four outlive the period, so they are held across the reset and written back. The free
    // counts are set after it for the same reason: the reset would undo them.
    const int opened = module.OpenBingoPanelCount, boxes = module.TotalBingoOpenCount;
    const int threshold = module.NextHitBigRewardDiamondNum, spent = module.TotalDiamondConsumeCount;
    module.resetForNewPeriod();
    module.OpenBingoPanelCount = opened;
    module.TotalBingoOpenCount = boxes;
    module.NextHitBigRewardDiamondNum = threshold;
    module.TotalDiamondConsumeCount = spent;
    module.PeriodFreeOpenCount = cf_const::values().BingoPeriodFreeOpenCount;
    InitToDayDBData();
    module.Period = periods;
    if (const cfg_bingo_periods* row = DataCfg::cfg_bingo_periodss().find(periods)) RefreshTime(*row);

    std::vector<int> candidates(boxCount);
    std::iota(candidates.begin(), candidates.end(), 0);
    Random& random = Random::shared();
    // The upper end of an integer range is exclusive, hence the + 1, and hence the list's size as
    // the bound of the pick below.
    const int count = random.range(BINGO_MIN_SPECIAL_BOX_COUNT, BINGO_MAX_SPECIAL_BOX_COUNT + 1);
    std::vector<int> special;
    for (int i = 0; i < count; ++i) {
        const int pick = random.range(0, static_cast<int>(candidates.size()));
        special.push_back(candidates[pick]);
        // Taking the pick out keeps the boxes distinct. From 0, 1, 2, 3 a pick of 1 takes box 1
        // and leaves 0, 2, 3, so another pick of 1 takes box 2.
        candidates.erase(candidates.begin() + pick);
    }
    module.SpecialBoxList.Set(std::move(special));

    // Zero means that no threshold was set yet; one carried over from an earlier period stays.
    if (module.NextHitBigRewardDiamondNum == 0) {
        module.NextHitBigRewardDiamondNum = cf_const::values().bingoInfallibleDiamondNum;
    }
}

void BingoActivityManager::RefreshTime(const cfg_bingo_periods& nowCfg) {
    ChancePeriods::RefreshTime(save(), nowCfg.OpenTime, timeComplaint);
}

bool BingoActivityManager::JudgeDuring() {
    // Looks up the saved period, not `_bingoPeriodsCfg`, so it works before SetActivityConfig()
    // has run. A period whose row is gone counts as over.
    const cfg_bingo_periods* row = DataCfg::cfg_bingo_periodss().find(save().Period);
    return ChancePeriods::RunsOn(save(), row ? &row->OpenTime : nullptr, cf_const::values().bingoOpenLevel,
                                 timeComplaint);
}

int BingoActivityManager::JudgeStartActivity(int& durDays) {
    // No length is reported; the result is the period's key, or -1 when none is open.
    durDays = 0;
    return ChancePeriods::FirstOpenPeriod(DataCfg::cfg_bingo_periodss(), cf_const::values().bingoOpenLevel);
}

bool BingoActivityManager::DuringPop(bool, const Callback<>&) {
    return false;
}

bool BingoActivityManager::EndingPop(bool, const Callback<>&) {
    // There is no dialog at the end, so the state moves on at once and the callback is not used.
    SetState(ActivityState::NoStart);
    return false;
}

DataCenter::IPeriodActivity& BingoActivityManager::periodSave() {
    return save();
}

bool BingoActivityManager::IsShowBingoRedPoint() {
    // Without a loaded period row there is no red dot. Being able to pay with gems does not light
    // it either.
    if (!_bingoPeriodsCfg || !JudgeDuring()) return false;
    return IsHasFreeCount() || IsCanItemOpen();
}

int BingoActivityManager::GetUnLockLevel() const {
    return cf_const::values().bingoOpenLevel;
}

MyItemType BingoActivityManager::GetBingoConsumeItem() {
    // Loads the row on demand, because the item may be asked for before SetActivityConfig().
    if (!_bingoPeriodsCfg) _bingoPeriodsCfg = DataCfg::cfg_bingo_periodss().find(GetActivityPeriods());
    return _bingoPeriodsCfg ? _bingoPeriodsCfg->myItemType : MyItemType::INVALID;
}

int BingoActivityManager::GetConsumeItemBuyNum() const {
    const cf_const& constants = cf_const::values();
    // The price grows with the day's purchases up to a limit. With a base of 10, a delta of 5 and
    // a limit of 18 it runs 10, 15, 18, 18, and starts again at 10 when RefreshData() zeroes the
    // count.
    return std::min(constants.bingoCollectGoodsConsumeMaxLimit,
                    constants.bingoBasicCollectGoodsConsume +
                        constants.bingoCollectGoodsConsumeDelta * save().ToDayCollectGoodsBuyCount);
}

bool BingoActivityManager::IsCanItemOpen() {
    return DB::User().getItem(GetBingoConsumeItem()) >= GetConsumeItemBuyNum();
}

int BingoActivityManager::GetGemsConsume() const {
    const cf_const& constants = cf_const::values();
    int price = constants.BingoDiamondBasicConsumeNum;
    if (constants.isOpenBingoDimaondAscending)
        price += save().ToDayDiamondBuyCount * constants.BingoDimaondConsumeDelta;
    // The limit holds even when the rising price is switched off.
    return std::min(price, constants.BingoDiamondConsumeMaxLimit);
}

bool BingoActivityManager::IsHasFreeCount() const {
    return save().ToDayFreeResidueCount > 0 || save().PeriodFreeOpenCount > 0;
}

bool BingoActivityManager::IsOpenRefresh() const {
    return cf_const::values().isOpenBingoRefresh;
}

int BingoActivityManager::FreeRefreshCount() const {
    return save().TodayResidueRefreshCount;
}

int BingoActivityManager::GetRefreshGemConsume() const {
    const cf_const& constants = cf_const::values();
    // Counts the day's refreshes in TodayRefreshCount; the free ones left are a separate number,
    // in TodayResidueRefreshCount.
    return std::min(constants.BingoRefreshBasicGemsConsume + save().TodayRefreshCount * constants.BingoRefreshGemDelta,
                    constants.BingoRefreshGemLimit);
}

int BingoActivityManager::GetDiamondConsumeLevel(int consumeNum) const {
    // The first row whose range holds the number wins, so table order matters if ranges overlap.
    // Rows without a range are passed over, and a number that fits none gets level 1.
    for (const cfg_bingo_level& row : DataCfg::cfg_bingo_levels()) {
        const auto range = row.GetDiamondConsumeRange();
        if (!range) continue;
        if (GUtils::CheckNumberBetween(consumeNum, (*range)[0], (*range)[1], true, false)) return row.rewardLevel;
    }
    return 1;
}

// Not a plain query: a hit is used up by asking, so ask once per box. With a threshold of 500, a
// spending of 480 gives false and changes nothing; 520 gives true and restarts the spending at 0,
// without carrying the 20 over.
bool BingoActivityManager::IsHitBigReward() {
    DataCenter::Bingo& module = save();
    if (module.ConsumeDiamondNum < module.NextHitBigRewardDiamondNum || !cf_const::values().isOpenBingoInfallible) {
        return false;
    }
    module.NextHitBigRewardDiamondNum = cf_const::values().bingoInfallibleDiamondNum;
    module.ConsumeDiamondNum = 0;
    return true;
}

std::vector<RewardData> BingoActivityManager::CheckHitBigReward() const {
    const std::vector<int> pool = _bingoPeriodsCfg ? _bingoPeriodsCfg->GetRewardPools() : std::vector<int>{};
    if (pool.empty()) return {};
    return rewardRow(Random::shared().pick(pool), "奖励表中没有找到id  ： ");
}

// Adds the extra weights of the spending level to the initial ones: 50 and 30 for levels 1 and 2,
// with an extra 10 for level 2, give 50 and 40. Levels without an extra keep their initial weight.
// The result is empty when the spending level has no row.
OrderedMap<int, float> BingoActivityManager::levelWeights(int spendLevel) const {
    const OrderedMap<int, float>* bonus = _dynamicWeightDict.find(spendLevel);
    if (!bonus) return {};
    OrderedMap<int, float> weights;
    for (const auto& [level, initial] : _basicWeightDict) weights.set(level, initial + bonus->valueOr(level, 0.f));
    return weights;
}

int BingoActivityManager::RandomRewardLevel() const {
    const OrderedMap<int, float> weights = levelWeights(GetDiamondConsumeLevel(save().ConsumeDiamondNum));
    if (weights.empty()) return 1;
    float total = 0;
    for (const auto& [level, weight] : weights) total += weight;
    const float draw = Random::shared().range(0.f, total);
    float sum = 0;
    for (const auto& [level, weight] : weights) {
        // Each level owns a stretch as long as its weight. With weights 50 and 40 a draw of 60
        // misses 0 to 50 and falls into 50 to 90, which is level 2. A draw right on a border goes
        // to the earlier level.
        if (sum <= draw && draw <= sum + weight) return level;
        sum += weight;
    }
    // Reached if rounding leaves the draw just past the last stretch.
    return 1;
}

// Prints the weights that RandomRewardLevel() would use at the present spending and returns their
// sum; it draws nothing and saves nothing.
float BingoActivityManager::LogRewardWeight() const {
    const int spendLevel = GetDiamondConsumeLevel(save().ConsumeDiamondNum);
    const OrderedMap<int, float> weights = levelWeights(spendLevel);
    if (weights.empty()) {
        Log::error("动态权重中没有找到 奖励等级： {}", spendLevel);
        return 0;
    }
    float total = 0;
    for (const auto& [level, weight] : weights) total += weight;
    for (const auto& [level, weight] : weights)
        Log::error("阶段权重  RewardLevel  : {}  权重值 ： {}/{}", level, weight, total);
    return total;
}

std::vector<RewardData> BingoActivityManager::RandomNormalReward(int& rewardLevel) const {
    // Set before anything can fail, so the caller has the drawn level to log even when no reward
    // comes back.
    rewardLevel = RandomRewardLevel();
    const cfg_bingo_rewardPoolInfo* pool = DataCfg::cfg_bingo_rewardPoolInfos().find(rewardLevel);
    if (!pool) {
        Log::error("Bingocfg_bingo_rewardPoolInfos 没有找到奖励等级为 ： {}", rewardLevel);
        return {};
    }
    const OrderedMap<int, int> products =
        _bingoPeriodsCfg ? pool->GetRandomProductDict(_bingoPeriodsCfg->battleType) : OrderedMap<int, int>{};
    const OrderedMap<MyItemType, int> items = pool->GetMyItemDict();
    const std::vector<int> rewardIds = GUtils::SplitStringToIntList(pool->rewardList, '|');
    // The draw is first among the kinds that have entries, then within one kind. A pool with ten
    // products and one reward id, but no items, picks between 1 and 3, so the number of products
    // does not favour them.
    std::vector<int> kinds;
    if (!products.empty()) kinds.push_back(1);
    if (!items.empty()) kinds.push_back(2);
    if (!rewardIds.empty()) kinds.push_back(3);
    if (kinds.empty()) {
        Log::error("此次bingo 未能开出任何奖励，请查看配置！！！！！！！！！！！！！！！！");
        return {};
    }
    switch (Random::shared().pick(kinds)) {
        case 1: {
            // The key is what is given, and its value is the amount.
            const int product = GUtils::RandomDictKey(products);
            return {RewardData().setProduct(product, products.at(product))};
        }
        case 2: {
            const MyItemType kind = GUtils::RandomDictKey(items);
            return {RewardData().setMyItem(kind, items.at(kind))};
        }
        default: return rewardRow(Random::shared().pick(rewardIds), "bingo 奖励ID 配置错误 ， 奖励ID : ");
    }
}

// The box has been paid for by now, so a reward that the server refuses is owed, and the card goes on as if its
// window had closed.
void BingoActivityManager::GrantBingoReward(int order) {
    int rewardLevel = bigRewardLevel;
    // IsHitBigReward() may zero the spending, so it is called once here, ahead of any normal draw.
    const std::vector<RewardData> rewards = IsHitBigReward() ? CheckHitBigReward() : RandomNormalReward(rewardLevel);
    const Callback<> refresh{this, &BingoActivityManager::RefreshBingo};
    const auto granted = [this, rewards] {
        // Without a screen to show them, there is no window to wait for.
        if (!Panel) return RefreshBingo();
        BoxRewarded(rewards);
    };
    if (rewards.empty()) {
        // Waits a frame so that the rest of this method, which records the box, runs before the
        // card is refreshed.
        GTimer::ins().addFrameDelay(refresh, 1, "bingo empty box");
    } else {
        OwedRewards::ins().grant(rewards, "BingoBoxReward", false, {this, granted}, refresh);
    }
    ++save().ToDayOpenCount;
    // Step is the number of boxes recorded before this one, so the first gets 0 and the second 1.
    // A box without rewards is recorded too, or the card could never fill up.
    save().ReceivedRewardDict.Set(order, {.Step = save().ReceivedRewardDict.Count(), .rewardDatas = rewards});
    LogEvent::ins().Scratch_Reward(ScratchType::Bingo, rewards, rewardLevel);
}

bool BingoActivityManager::IsPeriodsFinish() const {
    return save().ReceivedRewardDict.Count() > boxCount - 1;
}

void BingoActivityManager::CheckResetGlobalBingoData() {
    if (!IsPeriodsFinish()) return;
    // The save is emptied now, but the flag holds back CardReset() until RefreshBingo(), so the
    // last box's reward can be shown first.
    ClearCard();
    _isRefreshUI = true;
}

void BingoActivityManager::ClearCard() {
    // Forgets just the opened boxes; the special boxes, the counts and the spending stay.
    save().ReceivedRewardDict = OrderedMap<int, BingoReceivedRewardStruct>{};
}

void BingoActivityManager::RefreshBingo() {
    // The flag is cleared before the reset, so further calls do nothing until another card is
    // full.
    if (std::exchange(_isRefreshUI, false)) CardReset();
}
