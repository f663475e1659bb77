// How the wishing pool turns its reward rows into rewards: the fixed pool of a level, and the rewards that a period
// lets the player choose from. The draws look at what the player has: rooms already given, decorations still locked,
// the lines that the boards can make, and the newest gold-black board.

#include <charconv>

#include "board/areas/BattleAreaManager.h"
#include "chance/wishing/WishingActivityManager.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Products.h"
#include "data/modules/chance/Wishing.h"
#include "data/player/Ancient.h"
#include "framework/utils/GUtils.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Random.h"
#include "rooms/DecorateManager.h"

namespace {

// The first entry still allowed at which the running sum of weights reaches a draw of [0, 1] times their total.
// An entry of weight 0 is drawn when the draw comes out at 0. -1 when none is allowed.
int drawByWeight(const std::vector<WishingRewardInfo>& entries, const std::vector<bool>& allowed) {
    // The weights are summed in 64 bits, so a long row of large weights does not overflow an int.
    int64_t total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (allowed[i]) total += entries[i].Weight;
    }
    // With weights 10, 30 and 60 the total is 100. A draw of 0.5 gives a target of 50, the running
    // sums are 10, 40 and 100, and the third entry is the first to reach it. The cast drops the
    // fraction of the target.
    const auto target = static_cast<int64_t>(Random::shared().value() * static_cast<float>(total));
    int64_t sum = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!allowed[i]) continue;
        sum += entries[i].Weight;
        if (sum >= target) return static_cast<int>(i);
    }
    // Reached with an empty list or with every entry ruled out. drawEntries and RandomRoomList
    // take it as the sign to stop drawing.
    return -1;
}

// Every entry once when there are fewer than asked for, and then the rest by weight, without repeats: the indices
// in the order in which they became rewards.
template <class Makes>
std::vector<RewardData> drawEntries(const std::vector<WishingRewardInfo>& entries, int randomCount, Makes make) {
    std::vector<RewardData> rewards;
    // With 3 entries and 5 asked for, each entry is made once and 2 draws remain. With exactly as
    // many entries as asked for, this step is skipped and the weighted draws below settle the
    // order.
    if (std::ssize(entries) < randomCount) {
        for (const WishingRewardInfo& entry : entries) {
            if (std::optional<RewardData> reward = make(entry)) rewards.push_back(*reward);
        }
        randomCount -= static_cast<int>(entries.size());
    }
    // All entries start out allowed again, so a weighted draw can repeat an entry that the pass
    // above has already given. Within the draws each entry pays at most once, which caps the
    // result at twice the number of entries, however large randomCount is.
    std::vector<bool> allowed(entries.size(), true);
    // Each turn is one try. A turn whose entry gives nothing is not made up for, so the result can
    // be shorter than asked.
    for (int i = 0; i < randomCount; ++i) {
        const int hit = drawByWeight(entries, allowed);
        if (hit < 0) break;
        // A drawn entry that gives nothing may come up again.
        if (std::optional<RewardData> reward = make(entries[hit])) {
            allowed[hit] = false;
            rewards.push_back(*reward);
        }
    }
    return rewards;
}

// A reward that would pay nothing, such as that of a malformed entry, is never offered.
std::vector<RewardData> withoutEmpty(std::vector<RewardData> rewards) {
    // A MyItem reward is identified by its itemType and the others by a positive id, so the test
    // has to look at the type first. Rooms and decorations are built here without a count, so they
    // pass only because their setters leave it at 1 or more.
    std::erase_if(rewards, [](const RewardData& reward) {
        const bool empty =
            reward.count < 1 ||
            (reward.type == RewardType::MyItem ? reward.itemType == MyItemType::INVALID : reward.id <= 0);
        if (empty) Log::error("wishing pool: the reward {} pays nothing and is left out", reward.getLogString());
        return empty;
    });
    return rewards;
}

int periodId() {
    return DB::Wishing().Period;
}

}  // namespace

// Rows are counted first and drawn afterwards. A row that comes up twice is then drawn in one call
// for two rewards, where drawEntries can keep them apart, instead of in two calls that know
// nothing of each other.
std::vector<RewardData> WishingActivityManager::GetFixedRewardList(int needCount) {
    const std::vector<FixedWishingRewardTypeInfo> entries =
        _currentLevel ? _currentLevel->GetFixedRewardList() : std::vector<FixedWishingRewardTypeInfo>{};
    OrderedMap<int, int> counts;
    const auto count = [&](const FixedWishingRewardTypeInfo& entry) {
        if (int* seen = counts.find(entry.RewardId)) {
            ++*seen;
        } else {
            counts.set(entry.RewardId, 1);
        }
    };
    int need = needCount;
    // With 4 entries and needCount 6, each entry counts once and 2 more are asked of
    // RandomListByCount. With needCount 4, each counts once and none are asked for. Without a
    // current level there are no entries and the pool stays empty.
    if (need >= std::ssize(entries)) {
        for (const FixedWishingRewardTypeInfo& entry : entries) count(entry);
        need -= static_cast<int>(entries.size());
    }
    for (const FixedWishingRewardTypeInfo& entry : GUtils::RandomListByCount(entries, need)) count(entry);

    std::vector<RewardData> pool;
    for (const auto& [rewardId, times] : counts) {
        const cfg_wishingReward* row = GetWishingRewardCfg(rewardId);
        if (!row) continue;
        // ClearDuplicate returns a list of its own, so pushing into pool during the loop does not
        // disturb the iteration. Rewards that an earlier row already put in the pool are dropped
        // without a replacement, so the pool can hold fewer than needCount.
        for (const RewardData& reward : ClearDuplicate(pool, GetWishingRandomRewardList(*row, times))) {
            pool.push_back(reward);
        }
    }
    return pool;
}

// Lists what the rows of the current level can give without drawing or changing anything. It is
// wider than a draw: it takes each product in the band, not one of them, and does not ask whether
// the player's boards can make a line. Decorations fall to the default case and are not listed.
std::vector<RewardData> WishingActivityManager::FixedRewardsOnOffer() const {
    std::vector<RewardData> offered;
    const auto offer = [&offered](const RewardData& reward) {
        // Two rows, or two lines of one row, may name the same reward. It is listed once, at its
        // first place.
        if (std::ranges::find(offered, reward) == offered.end()) offered.push_back(reward);
    };
    for (const FixedWishingRewardTypeInfo& entry :
         _currentLevel ? _currentLevel->GetFixedRewardList() : std::vector<FixedWishingRewardTypeInfo>{}) {
        const cfg_wishingReward* row = DataCfg::cfg_wishingRewards().find(entry.RewardId);
        if (!row) continue;
        const cfg_wishingReward::Range band = row->GetRangeParamList();
        for (const WishingRewardInfo& info : row->GetWishingRewardInfoList()) {
            switch (row->rewardType) {
                case WishingRewardType::ItemType: offer(WishingRewardToRewardData(info, true)); break;
                case WishingRewardType::Product: offer(WishingRewardToRewardData(info, false)); break;
                case WishingRewardType::ProductCreateGoods:
                case WishingRewardType::ProductCreator: {
                    const cfbt_productLine* line = DataCfg::cfbt_productLines().find(info.ID);
                    if (!line) break;
                    const std::vector<int> products = GUtils::SplitStringToIntList(line->products, '|');
                    const auto n = static_cast<float>(products.size());
                    for (size_t i = 1; i <= products.size(); ++i) {
                        // Places count from 1, so the last product stands at 1. With 4 products
                        // and a band of 0.5 to 0.75, the places are 0.25, 0.5, 0.75 and 1, and the
                        // second and third products are offered. GetProductLineReward uses the
                        // same rule, and the two must stay in step.
                        const float place = static_cast<float>(i) / n;
                        if (band.startValue <= place && place <= band.endValue)
                            offer(RewardData().setProduct(products[i - 1], info.Count));
                    }
                    break;
                }
                case WishingRewardType::Room:
                    if (!DB::Ancient().RewardRooms.Contains(info.ID)) offer(WishingRwardToRoomReward(info));
                    break;
                default: break;
            }
        }
    }
    return offered;
}

// Draws afresh on each call, so two calls can return different rewards. A caller that shows the
// list has to keep the result.
std::vector<WishChooseData> WishingActivityManager::GetWishingChooseRewardList() {
    OrderedMap<int, int> counts;
    if (_wishCfg) {
        for (const int id : _wishCfg->GetChooseRewardIdList()) {
            if (int* seen = counts.find(id)) {
                ++*seen;
            } else {
                counts.set(id, 1);
            }
        }
    }
    // Holds the rewards of all the blocks so far, so that a reward found in an earlier block is
    // left out of later ones. A block can end up with no rewards this way; it is still returned.
    std::vector<RewardData> all;
    std::vector<WishChooseData> blocks;
    for (const auto& [rewardId, times] : counts) {
        // A row that is missing cannot say where its rewards go, so it offers none.
        const cfg_wishingReward* row = GetWishingRewardCfg(rewardId);
        if (!row) continue;
        std::vector<RewardData> rewards = ClearDuplicate(all, GetWishingRandomRewardList(*row, times));
        // The copy into all must come before the move below, which leaves rewards without its
        // contents.
        all.insert(all.end(), rewards.begin(), rewards.end());
        blocks.emplace_back(std::move(rewards), row->chooseUnlockLevel, row->rewardGroup, row->rewardTabType,
                            row->rewardGroupName, row->rewardTabName);
    }
    return blocks;
}

// Returns null after logging when the row is missing, so callers have to check before they use it.
// FixedRewardsOnOffer and DecorationsOnOffer look the row up directly and skip a missing one
// without a log line.
const cfg_wishingReward* WishingActivityManager::GetWishingRewardCfg(int rewardId) const {
    const cfg_wishingReward* row = DataCfg::cfg_wishingRewards().find(rewardId);
    if (!row) Log::error("许愿池 没有找到期数：{0} 且奖励ID为：{1} 的配置！！！！！！！！！！！", periodId(), rewardId);
    return row;
}

// Both the fixed pool and the choosable blocks draw through here, so the check for empty rewards
// at the end covers each kind of row. A type without a case gives an empty list. The method cannot
// be const, because judging gold-black lines may store the newest board.
std::vector<RewardData> WishingActivityManager::GetWishingRandomRewardList(const cfg_wishingReward& wishingRewardCfg,
                                                                           int randomCount) {
    std::vector<RewardData> rewards;
    switch (wishingRewardCfg.rewardType) {
        case WishingRewardType::ItemType: rewards = RandomGoodsList(wishingRewardCfg, randomCount, true); break;
        case WishingRewardType::Product: rewards = RandomGoodsList(wishingRewardCfg, randomCount, false); break;
        case WishingRewardType::ProductCreateGoods:
            rewards = GetUnLockProductLineRandomRewardList(wishingRewardCfg, randomCount);
            break;
        case WishingRewardType::ProductCreator:
            rewards = GetProductLineRandomReawrdList(wishingRewardCfg, randomCount);
            break;
        case WishingRewardType::Room: rewards = RandomRoomList(wishingRewardCfg, randomCount); break;
        case WishingRewardType::Decorate: rewards = RandomDecorateList(wishingRewardCfg, randomCount); break;
        default: break;
    }
    return withoutEmpty(std::move(rewards));
}

std::vector<RewardData> WishingActivityManager::RandomGoodsList(const cfg_wishingReward& cfg, int randomCount,
                                                                bool isMyItemType) const {
    // Each entry turns into a reward here, so no try is lost inside drawEntries. One that pays
    // nothing is removed later, by withoutEmpty.
    return drawEntries(cfg.GetWishingRewardInfoList(), randomCount, [isMyItemType](const WishingRewardInfo& entry) {
        return std::optional(WishingRewardToRewardData(entry, isMyItemType));
    });
}

// Unlike drawEntries, this never gives a room twice: the count is capped at the rooms still to be
// given. With 3 rooms left and 5 asked for, it returns 3.
std::vector<RewardData> WishingActivityManager::RandomRoomList(const cfg_wishingReward& cfg, int randomCount) const {
    std::vector<WishingRewardInfo> rooms;
    for (const WishingRewardInfo& entry : cfg.GetWishingRewardInfoList()) {
        if (!DB::Ancient().RewardRooms.Contains(entry.ID)) rooms.push_back(entry);
    }
    if (rooms.empty()) return {};
    std::vector<RewardData> rewards;
    std::vector<bool> allowed(rooms.size(), true);
    for (int i = 0; i < std::min(randomCount, static_cast<int>(rooms.size())); ++i) {
        const int hit = drawByWeight(rooms, allowed);
        if (hit < 0) break;
        allowed[hit] = false;
        rewards.push_back(WishingRwardToRoomReward(rooms[hit]));
    }
    return rewards;
}

namespace {

// The board whose locked decorations a row of decorations offers, which its text names.
std::optional<BattleType> boardOfDecorations(const cfg_wishingReward& cfg) {
    int board = 0;
    const std::string& text = cfg.rewardList;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), board);
    // The whole text has to be one number. "12" passes, while "12|3" stops at the bar and is
    // refused, as are an empty text and a number too large for an int.
    if (text.empty() || problem != std::errc() || end != text.data() + text.size()) {
        Log::error("致命错误 许愿池装饰奖励配置错误 ,无法转换为BattleType  Value : {}", text);
        return std::nullopt;
    }
    return static_cast<BattleType>(board);
}

}  // namespace

// The row's text is a board number here and not a list of weighted entries, so weights play no
// part. The choice is left to RandomListByCount over the decorations still locked on that board.
std::vector<RewardData> WishingActivityManager::RandomDecorateList(const cfg_wishingReward& cfg,
                                                                   int randomCount) const {
    const std::optional<BattleType> board = boardOfDecorations(cfg);
    if (!board) return {};
    const std::vector<int> candidates = DecorateManager::Instance().GetLockDecorateIDList(*board);
    Log::error("battleType :{0} 可随机的装饰列表 : {1}", *board, candidates.size());
    std::vector<RewardData> rewards;
    for (const int decorateId : GUtils::RandomListByCount(candidates, randomCount)) {
        rewards.push_back(RewardData().setDecorate(decorateId));
    }
    return rewards;
}

// Lists each locked decoration that the choosable rows could draw, without drawing. The window
// uses it to load icons before the rewards are known.
std::vector<int> WishingActivityManager::DecorationsOnOffer() const {
    std::vector<int> offered;
    if (!_wishCfg) return offered;
    for (const int rewardId : _wishCfg->GetChooseRewardIdList()) {
        const cfg_wishingReward* row = DataCfg::cfg_wishingRewards().find(rewardId);
        if (!row || row->rewardType != WishingRewardType::Decorate) continue;
        const std::optional<BattleType> board = boardOfDecorations(*row);
        if (!board) continue;
        for (const int decorateId : DecorateManager::Instance().GetLockDecorateIDList(*board)) {
            // Two rows may name the same board, which would otherwise list its decorations twice.
            if (std::ranges::find(offered, decorateId) == offered.end()) offered.push_back(decorateId);
        }
    }
    return offered;
}

// Compares the line's board with the stored newest gold-black board. While none exists nothing is
// stored, so the next call looks again; once one is stored, this method does not replace it when a
// newer board appears.
bool WishingActivityManager::isGoldBlackLineEligible(int lineBattleType) {
    // Taken once the first time a gold-black board is there. Without one, no gold-black line is offered.
    if (!_currentGoldBlackBattleType) {
        const std::shared_ptr<BattleAreaData> newest = BattleAreaManager::ins().getGoldBlackNewest();
        if (!newest) return false;
        _currentGoldBlackBattleType = static_cast<int>(newest->battleType);
    }
    return *_currentGoldBlackBattleType == lineBattleType;
}

// Keeps only the lines the player can use now, then draws as GetProductLineRandomReawrdList does.
// When no line qualifies, the draw gets an empty list and returns no rewards.
std::vector<RewardData> WishingActivityManager::GetUnLockProductLineRandomRewardList(const cfg_wishingReward& cfg,
                                                                                     int randomCount) {
    std::vector<WishingRewardInfo> eligible;
    for (const WishingRewardInfo& entry : cfg.GetWishingRewardInfoList()) {
        const cfbt_productLine* line = DataCfg::cfbt_productLines().find(entry.ID);
        if (!line) {
            Log::error("配置错误 ：无法找到ProductLineId :{0}  WishRewardID : {1}", entry.ID, cfg.ID);
            continue;
        }
        // A gold-black line is judged by its board alone, and any other line by what the saved
        // product data says the board can create.
        const bool canOffer = line->isGoldBlack == 1 ? isGoldBlackLineEligible(static_cast<int>(line->battleType))
                                                     : DB::Products().canCreateLine(line->battleType, entry.ID);
        if (canOffer) eligible.push_back(entry);
    }
    return drawProductLines(cfg, std::move(eligible), randomCount);
}

// Draws from all the lines of the row, including those that the player's boards cannot make yet.
std::vector<RewardData> WishingActivityManager::GetProductLineRandomReawrdList(const cfg_wishingReward& cfg,
                                                                               int randomCount) const {
    return drawProductLines(cfg, cfg.GetWishingRewardInfoList(), randomCount);
}

std::vector<RewardData> WishingActivityManager::drawProductLines(const cfg_wishingReward& cfg,
                                                                 std::vector<WishingRewardInfo> entries,
                                                                 int randomCount) const {
    const cfg_wishingReward::Range band = cfg.GetRangeParamList();
    // A line with no product in the band gives nothing. drawEntries then leaves it allowed, and
    // the try is spent.
    return drawEntries(entries, randomCount, [band](const WishingRewardInfo& entry) {
        return GetProductLineReward(entry, band.startValue, band.endValue);
    });
}

// Picks one product at random from those whose place in the line lies within the band, both ends
// included. With 10 products and a band of 0.7 to 1, the candidates are the 7th to the 10th.
std::optional<RewardData> WishingActivityManager::GetProductLineReward(const WishingRewardInfo& info, float startValue,
                                                                       float endValue) {
    const cfbt_productLine* line = DataCfg::cfbt_productLines().find(info.ID);
    if (!line) {
        Log::error("未找到ProductLine ID为 ： {0} ", info.ID);
        return std::nullopt;
    }
    const std::vector<int> products = GUtils::SplitStringToIntList(line->products, '|');
    if (products.empty()) return std::nullopt;
    std::vector<int> candidates;
    const auto n = static_cast<float>(products.size());
    for (size_t i = 1; i <= products.size(); ++i) {
        // In single precision, as the band is read: the 7th of 10 stands at 0.7.
        const float place = static_cast<float>(i) / n;
        if (startValue <= place && place <= endValue) candidates.push_back(products[i - 1]);
    }
    // A band can fall between places: with 5 products the first stands at 0.2, so a band of 0 to
    // 0.1 hits none. A line of one product is hit only by a band that includes 1.
    if (candidates.empty()) {
        Log::error("区间内无法命中物品 ： {0}~{1} ProductLineID : {2}", startValue, endValue, info.ID);
        return std::nullopt;
    }
    return RewardData().setProduct(Random::shared().pick(candidates), info.Count);
}

// The same ID field is read as an item type or as a product id. The entry does not say which, so
// the caller has to pass the flag that fits the row's type.
RewardData WishingActivityManager::WishingRewardToRewardData(const WishingRewardInfo& info, bool isMyItemType) {
    return isMyItemType ? RewardData().setMyItem(static_cast<MyItemType>(info.ID), info.Count)
                        : RewardData().setProduct(info.ID, info.Count);
}

// The entry's Count is not used for a room.
RewardData WishingActivityManager::WishingRwardToRoomReward(const WishingRewardInfo& info) {
    return RewardData().setRoom(info.ID);
}

// Compares addList only with rewards and not with itself, so repeats inside one draw stay. The
// count is part of the comparison: the same product once as 1 piece and once as 2 pieces is kept
// both times.
std::vector<RewardData> WishingActivityManager::ClearDuplicate(const std::vector<RewardData>& rewards,
                                                               const std::vector<RewardData>& addList) {
    if (rewards.empty()) return addList;
    std::vector<RewardData> kept;
    for (const RewardData& reward : addList) {
        const bool isDuplicate = std::ranges::any_of(rewards, [&](const RewardData& other) {
            return other.type == reward.type && other.itemType == reward.itemType && other.id == reward.id &&
                   other.count == reward.count;
        });
        if (isDuplicate) {
            Log::info("忽略重复项 ：itemType : {0}  ID :{1} Count : {2}", reward.itemType, reward.id, reward.count);
        } else {
            kept.push_back(reward);
        }
    }
    return kept;
}
