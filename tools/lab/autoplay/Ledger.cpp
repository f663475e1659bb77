#include "lab/autoplay/Ledger.h"

#include "activities/pass/PassPeriodMgr.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/BoardNews.h"
#include "board/rules/ProductPropertyUtils.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/cf_const.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/OrderRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/RoomRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/SaveHooks.h"
#include "data/modules/activities/BattlePass.h"
#include "data/modules/activities/CreatorGet.h"
#include "data/modules/activities/DailyEvent.h"
#include "data/modules/activities/DailyTask.h"
#include "data/modules/activities/Pass.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/OrderEvent.h"
#include "data/modules/board/Products.h"
#include "data/modules/board/Repo.h"
#include "data/modules/chance/Wishing.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/Account.h"
#include "data/player/Ancient.h"
#include "data/player/Store.h"
#include "data/player/User.h"
#include "data/records/EmailInfo.h"
#include "data/records/OrderData.h"
#include "data/records/TaskEventData.h"
#include "data/sync/DataManager.h"
#include "economy/rewards/OwedRewards.h"
#include "economy/store/StoreRepoManager.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "orders/events/OrderEventUtils.h"
#include "rooms/AncientUtils.h"
#include "services/mail/EmailManager.h"
#include "shell/ui/GUIManager.h"

namespace {

// Time brings these back by itself, and nothing a fault does takes them.
bool isRefilled(MyItemType kind) {
    return kind == MyItemType::Energy || kind == MyItemType::EnergyExtra;
}

// These show the minutes of infinite energy that are left, which time runs down.
bool runsDown(MyItemType kind) {
    return kind == MyItemType::EnergyInfinite || kind == MyItemType::EnergyExtraInfinite;
}

std::string key(MyItemType kind) {
    return enumName(kind);
}

std::string key(int productId) {
    return fmt::format("product {}", productId);
}

template <typename Key>
int countOf(const std::map<Key, int>& counts, const Key& name) {
    const auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

// Bookings that are not grants: a deposit that is kept unless the exchange fails, and the stars of a day of
// customers, which the ledger works out from the tables itself.
const std::set<std::string> notGrants{"Exchange", "orderEventReward", "OrderFinish", "build", "LevelUp", "finishRoom"};

// The tags of the pass claims, whose bookings are checked against the levels' rows.
const std::set<std::string> passClaimTags{"TimePassReward", "WishingPassReward", "PassReward"};

// The tags of the claims of the daily events' and the quests' tasks and final prizes, checked against their rows.
const std::set<std::string> taskClaimTags{"DailyEvent", "CreatorGet", "CreatorGetPanel"};

// What a daily task's claim books.
constexpr const char* dailyTaskTag = "DayTask";

// What a reward mail's claim books; the server's mails book under it too.
constexpr const char* mailClaimTag = "EmailClaim";

// What the reward for following the game's page books.
constexpr const char* followTag = "FacebookFollow";

// Features that pay a claim at once, without booking it first: what they pay is taken as said, and only counted.
const std::set<std::string> paidWithoutBooking{};

// What the passes sell for items (the level passes and their single levels, the gold pass's levels for gems), which
// stray taps may buy: what is spent on them is taken as the game says, and what the purchase pays is booked.
const std::set<std::string> passPurchaseTags{"pass buy", "TimePass", "WishingPass", "GetBrundPass"};

// A sold generator that is bought back books itself under the one tag, and its gems are taken under the other: each
// costs what the store asks for its level.
constexpr const char* buyBackTag = "Repo";

// The purchases that the ledger prices itself from the tables: a decoration, and a generator bought back. What the
// game takes for them is no stray spending.
const std::set<std::string> pricedPurchaseTags{"BuyDecorate", "Repurchase"};

// The tower's rooms, which are paid in gold and tower coins: each step built costs what its row's price says.
const std::string towerRoomTag = "towerRoomBuild";

// The gold and the tower coins of a tower room's step, read from its row as the player would: the entry of that step.
std::pair<int, int> towerRoomStepPrice(const cf_towerRoom& room, int step) {
    const std::vector<std::string> entries = strings::split(room.costs, '|');
    if (entries.empty()) return {0, 0};
    const std::vector<int> price = GUtils::strSplit2Int(entries.at(std::min<size_t>(step, entries.size() - 1)), ',');
    return {price.empty() ? 0 : price[0], price.size() < 2 ? 0 : price[1]};
}

// The currencies of the live features, which the player spends on wishes, boxes, draws and exchanges; the wishing
// meter, which fills and empties with the wishes; and the tower's buffs, which a new climb takes back. What is spent
// of them is taken as the game says.
bool isSpentOnTheLiveFeatures(MyItemType kind, int change) {
    const bool isBuff = kind > MyItemType::_BuffStart && kind < MyItemType::_BuffEnd;
    if (isBuff && change < 0) return true;
    const bool isToken = kind >= MyItemType::CollectItem501 && kind <= MyItemType::CollectItem530;
    const bool isWishing =
        kind == MyItemType::WishingCoin || kind == MyItemType::WishingTicket || kind == MyItemType::TowerCoin;
    return kind == MyItemType::WishingValue || ((isToken || isWishing) && change < 0);
}

bool isSpentOnTheLiveFeatures(MyItemType kind, int change, const std::string& tag) {
    return tag != towerRoomTag && isSpentOnTheLiveFeatures(kind, change);
}

// A generator that stays until it is sold or broken: chests open and go.
bool isLastingGenerator(const cfbt_product& cfg) {
    if (cfg.creatorIDs.empty()) return false;
    const ProductCreatorType kind = cfg.getCreatorType();
    return kind == ProductCreatorType::Click || kind == ProductCreatorType::Auto ||
           kind == ProductCreatorType::BoxMaterials;
}

// Tells the ledger that the save was replaced as a whole, then does what the game does then.
struct SaveTakenHook {
    std::function<void()> ledger;
    std::function<void()> game;
    void operator()() const {
        ledger();
        game();
    }
};

bool isProduct(const std::string& name) {
    return name.starts_with("product ");
}

std::string describe(const std::map<std::string, int>& changes) {
    std::vector<std::string> parts;
    for (const auto& [name, change] : changes) {
        if (change != 0) parts.push_back(fmt::format("{} {:+}", name, change));
    }
    return parts.empty() ? "nothing" : strings::join(parts, ", ");
}

}  // namespace

void Ledger::add(Counts& counts, const RewardData& reward, int times) {
    if (reward.type == RewardType::Product) {
        counts[key(reward.id)] += reward.count * times;
    } else if (reward.type == RewardType::MyItem && !reward.countIsId()) {
        counts[key(reward.itemType)] += reward.count * times;
    }
}

Ledger::Holdings Ledger::take() {
    EEvent::ins().On(EEventName::OnSellProduct, {this, &Ledger::onSold});
    EEvent::ins().On(EEventName::OnBoardNews, {this, &Ledger::onBoardNews});
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &Ledger::onSaveReplaced});
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &Ledger::onStoreTake});
    DB::User().onChangeItemRemove({this, &Ledger::onItemChanged});
    DB::User().onChangeItemAdd({this, &Ledger::onItemChanged});
    OwedRewards::ins().Promised.add({this, &Ledger::onPromised});
    OwedRewards::ins().Withdrawn.add({this, &Ledger::onWithdrawn});
    Holdings held;
    for (const auto& [kind, count] : DB::User().Items) held.counts[key(kind)] += count;
    for (const OwedReward& owed : DB::Store().OwedRewards) {
        std::map<std::string, int> rewards;
        for (const RewardData& reward : owed.rewards) add(rewards, reward);
        for (const auto& [name, count] : rewards) held.counts[name] += count;
        held.owed[owed.ticket] = fmt::format("{} for {}", describe(rewards), owed.tag);
    }
    for (const int room : DB::Ancient().GotRewards) held.roomsRewarded.insert(room);
    for (const auto& [board, cache] : DB::Products().SaveDeskCache) {
        for (const int productId : cache) ++held.counts[key(productId)];
    }
    if (const Ref<GBattle> battle = GBattle::ActiveBattle()) {
        held.board = static_cast<int>(battle->battleType());
        // A side board left for home hands the shared items back in the save, and the main board's copies of them
        // stay as they were until play returns to it: the saved list is what the player holds meanwhile.
        const bool sharedAreSaved = battle->isMain() && !DB::Products().isCommonHolder(BattleType::battle);
        const auto isHeld = [&](const Product& item) {
            return !item.isDestroyed() && !(sharedAreSaved && ProductManager::isShared(item));
        };
        std::vector<int> savedShared;
        if (sharedAreSaved) {
            // An item whose row is gone is not made on any board.
            for (const auto& saved : DB::Products().getCommonDatas()) {
                if (DataCfg::GetProduct(saved->id)) savedShared.push_back(saved->id);
            }
        }
        for (const int productId : savedShared) ++held.counts[key(productId)];
        for (const auto& item : battle->productManager()->products()) {
            if (!isHeld(*item)) continue;
            ++held.counts[key(item->id())];
            if (!item->cfg()->itemReward.empty()) held.pickUps[item->entityId()] = item->id();
            if (item->isBubble()) {
                auto& [count, successors] = held.bubbles[item->id()];
                ++count;
                const cfbt_productCommon& rules = ProductPropertyUtils::ins().GetProductCommon(*battle, item->id());
                successors = CfgProductUtils::getCreateProductIds(rules.bubbleBecomeProduct).ids;
            }
        }
        if (battle->isMain()) {
            std::vector<int> coming = savedShared;
            for (const auto& item : battle->productManager()->products()) {
                if (isHeld(*item)) coming.push_back(item->id());
            }
            for (const int productId : DB::Products().SaveDeskCache.valueOr(BattleType::battle))
                coming.push_back(productId);
            for (const OwedReward& owed : DB::Store().OwedRewards) {
                for (const RewardData& reward : owed.rewards) {
                    if (reward.type == RewardType::Product) coming.push_back(reward.id);
                }
            }
            for (const int productId : coming) {
                if (const cfbt_product* cfg = DataCfg::GetProduct(productId); cfg && isLastingGenerator(*cfg))
                    held.generatorLines.try_emplace(cfg->productLineID, productId);
            }
        }
        for (const auto& order : DB::Order().getOrdersAll(battle->battleType())) {
            held.orders[order->id] = {order->rewardDatas.value_or(std::vector<RewardData>()), order->products};
        }
    }
    held.level = DB::User().Level;
    for (const auto& [board, score] : DB::Battle().GoldBlackAllScores)
        held.goldBlackScores[static_cast<int>(board)] = score;
    const auto& dailyTasks = DB::DailyTask();
    held.dailyTaskDay = dailyTasks.DayIndex;
    for (const auto& [name, task] : dailyTasks.CurrentDayTaskConfigData) {
        if (dailyTasks.ReceivedRewardRecord.contains(name)) held.dailyTasksClaimed[name] = task.RewardId;
        if (dailyTasks.IsReceivedOtherReward && task.TaskIndex == 1)
            held.dailyTasksClaimed["final"] = task.OtherRewardId;
    }
    for (const auto& [type, pass] : DB::BattlePass().Datas) {
        if (!pass) continue;
        for (const auto& [lane, levels] :
             {std::pair{"free", &pass->freeLevelRewards}, {"paid", &pass->paidLevelRewards}}) {
            for (const int level : *levels) {
                int rewardId = 0;
                for (const auto& row : DataCfg::cfbt_battlePassLevels()) {
                    if (row.period == pass->id && row.level == level)
                        rewardId = std::string_view(lane) == "free" ? row.freeReward : row.paidReward;
                }
                held.passClaims[fmt::format("pass {} {} {}", pass->id, lane, level)] = rewardId;
            }
        }
    }
    const std::vector<const cfbt_pass*> goldLevels = PassPeriodMgr::ins().GetPassCfgs();
    for (const auto& [lane, claimed] :
         {std::pair{"free", &DB::Pass().FreePassReward}, {"paid", &DB::Pass().PaidPassReward}}) {
        for (size_t index = 0; index < claimed->Get().size(); ++index) {
            if (!claimed->Get()[index]) continue;
            const cfbt_pass* row = index < goldLevels.size() ? goldLevels[index] : nullptr;
            held.passClaims[fmt::format("gold pass {} {} {}", DB::Pass().PeriodId.Get(), lane, index + 1)] =
                !row                               ? 0
                : std::string_view(lane) == "free" ? row->freeReward
                                                   : row->paidReward;
        }
    }
    // A task pays its own row's reward, a final prize the event's or the quest's.
    const auto addClaims = [&](std::string_view feature, BattleType board, const auto& record) {
        if (!record) return;
        const std::string name = fmt::format("{} {} {}", feature, static_cast<int>(board), record->id);
        held.taskOwners.insert(name);
        for (const std::string& task : record->taskEventRewardGot) {
            const int* id = record->taskEventKeys.find(task);
            const cf_taskEvent* row = id ? DataCfg::cf_taskEvents().find(*id) : nullptr;
            held.taskClaims[name + " task " + task] = row ? row->rewardId : 0;
        }
        if (record->isFinallyRewardGot) held.taskClaims[name + " final"] = record->finallyRewardId;
    };
    for (const auto& [board, event] : DB::DailyEvent().Datas) addClaims("daily event", board, event);
    for (const auto& [board, quest] : DB::CreatorGet().Datas) addClaims("quest", board, quest);
    held.wishes = DB::Wishing().WishingTotalCount;
    held.followRewardTaken = DB::User().IsGetFaceBookFollowUsReward;
    held.followAsked = std::ranges::any_of(GUIManager::popLayers(),
                                           [](const auto& pop) { return pop->className() == "FaceBookFollowUsPanel"; });
    for (const auto& [type, pass] : DB::BattlePass().Datas) {
        if (pass)
            held.passPeriods +=
                fmt::format("{} {} {} {}; ", enumName(type), pass->id, pass->startTime, enumName(pass->state));
    }
    held.passPeriods += fmt::format("gold {} {}", DB::Pass().PeriodId.Get(), DB::Pass().EndTime.Get());
    held.goldPassPeriod = fmt::format("gold pass {} from {} to {}{}{}", DB::Pass().PeriodId.Get(),
                                      DB::Pass().StartTime.Get(), DB::Pass().EndTime.Get(),
                                      DB::Pass().isBuy() ? ", bought" : "", DB::Pass().HasEndPop ? ", ended" : "");
    // The reward mails that the features sent, which book their rewards when claimed, as the server's do.
    // A mail is told by when it came and goes, what sent it and what it pays, as its words change with the language;
    // the same mail twice by its place. Mails sent together by one feature differ only in what they pay.
    for (const auto& mail : EmailSystem::EmailManager::Instance().GetTotalEmailList()) {
        if (mail->emailType != EmailType::Reward || !mail->IsCanClaim()) continue;
        const std::string name =
            fmt::format("{} {} {} {}", mail->receiveTime, mail->expireTime, enumName(mail->localEmailSource),
                        RewardDataListExtend::ToRewardLogString(mail->rewardList));
        for (int copy = 0;; ++copy) {
            if (held.mails.try_emplace(fmt::format("{} #{}", name, copy), mail->expireTime, mail->rewardList).second)
                break;
        }
    }
    for (const cf_towerRoom& room : DataCfg::cf_towerRooms()) {
        const int built = DB::Tower().RoomFinish.Contains(room.id) ? room.maxStep + 1
                          : room.id == DB::Tower().RoomId          ? DB::Tower().RoomStep.Get()
                                                                   : 0;
        for (int step = 0; step < built; ++step) held.towerRoomSteps.insert(fmt::format("{} {}", room.id, step));
    }
    held.orderEvent = DB::OrderEvent().NextEventId;
    held.orderEventsRated = DB::OrderEvent().Stars.Count();
    for (const auto& [board, rooms] : DB::Ancient().SaveAncientData) {
        for (const auto& [name, room] : rooms) {
            for (const int step : room->finishSteps)
                held.roomSteps.insert(fmt::format("{} {} {}", static_cast<int>(board), room->ancientId, step));
            for (const int decoration : room->unlockDecorateIDList)
                held.decorations[fmt::format("{} {} {}", static_cast<int>(board), room->ancientId, decoration)] =
                    decoration;
            if (room->UnSelectDataStep > 0)
                held.roomStepsPaid[fmt::format("{} {}", static_cast<int>(board), room->ancientId)] =
                    room->UnSelectDataStep;
        }
    }
    return held;
}

void Ledger::addRewards(Counts& counts, const Order& order) {
    for (const RewardData& reward : order.rewards) {
        // A free spin opens the wheel, and is not an item.
        if (reward.count > 0 && !(reward.type == RewardType::MyItem && reward.itemType == MyItemType::Slot))
            add(counts, reward);
    }
}

void Ledger::onSold(int productId) {
    sold.push_back(productId);
}

void Ledger::onBoardNews(const BoardNews& news) {
    if (news.kind == BoardNews::Kind::HammerStruck) ++hammered;
}

void Ledger::checkGeneratorLines(const Holdings& after) {
    const bool isMainBoard = before.board == static_cast<int>(BattleType::battle);
    if (!isMainBoard || before.board != after.board) return;
    const std::vector<int> buyBack = DB::Repo().RecordDatas.valueOr(BattleType::battle);
    for (const auto& [line, generator] : before.generatorLines) {
        if (after.generatorLines.contains(line)) continue;
        const auto isOfLine = [line](int productId) {
            const cfbt_product* cfg = DataCfg::GetProduct(productId);
            return cfg && cfg->productLineID == line;
        };
        const bool wasSold = std::ranges::any_of(sold, isOfLine);
        if (wasSold && std::ranges::any_of(buyBack, isOfLine)) {
            lastGeneratorsGone.push_back(fmt::format("line {} sold ({}), offered for buying back", line, generator));
        } else if (hammered > 0) {
            lastGeneratorsGone.push_back(fmt::format("line {} broken by a hammer ({})", line, generator));
        } else {
            Log::failure("The ledger found the last generator of line {} ({}) gone from the main board{}", line,
                         generator, wasSold ? ", sold but not offered for buying back" : ", neither sold nor broken");
        }
    }
}

void Ledger::onStoreTake(bool succeeded, const cfbt_stores*) {
    if (succeeded) tookFromStore = true;
}

void Ledger::onPromised(const OwedReward& owed) {
    if (notGrants.contains(owed.tag)) return;
    // The tower books each level that is cleared.
    if (owed.tag == "TowerChallenge") ++tower;
    for (const RewardData& reward : owed.rewards) add(booked[owed.tag], reward);
    booked.try_emplace(owed.tag);
}

// A booking taken back unpaid, such as the gems of a flight that only shows what the store paid, is no grant.
void Ledger::onWithdrawn(const OwedReward& owed) {
    if (notGrants.contains(owed.tag)) return;
    for (const RewardData& reward : owed.rewards) add(booked[owed.tag], reward, -1);
}

void Ledger::addBooked(Counts& expected, std::vector<std::string>& grants, const Holdings& after) {
    // The pass levels claimed in the stretch, and what their rows pay.
    Counts passesDue;
    std::vector<std::string> claims;
    for (const auto& [claim, rewardId] : after.passClaims) {
        if (before.passClaims.contains(claim)) continue;
        claims.push_back(claim);
        ++passes;
        if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(rewardId)) {
            for (const RewardData& each : reward->getRewardDatas(false, false, true)) add(passesDue, each);
        }
    }
    Counts passesBooked;
    for (const auto& [tag, counts] : booked) {
        if (!passClaimTags.contains(tag)) continue;
        for (const auto& [name, count] : counts) passesBooked[name] += count;
    }
    if (passesDue != passesBooked) {
        Log::failure("The ledger found the pass levels [{}] claimed, whose rows pay {}, and {} booked for them",
                     strings::join(claims, "; "), describe(passesDue), describe(passesBooked));
    }
    const auto bookedUnder = [this](const std::set<std::string>& tags) {
        Counts sum;
        for (const auto& [tag, counts] : booked) {
            if (!tags.contains(tag)) continue;
            for (const auto& [name, count] : counts) sum[name] += count;
        }
        std::erase_if(sum, [](const auto& entry) { return entry.second == 0; });
        return sum;
    };
    // A reward mail that is claimed books its rewards; one that ran out of time is not claimed.
    Counts mailsDue;
    for (const auto& [mail, expiring] : before.mails) {
        const auto& [expires, rewards] = expiring;
        if (after.mails.contains(mail) || expires <= GTimeServer::GetLocalTimeStamp()) continue;
        for (const RewardData& reward : rewards) add(mailsDue, reward);
        std::erase_if(mailsDue, [](const auto& entry) { return entry.second == 0; });
        grants.push_back("a mail claimed");
    }
    const Counts mailsBooked = bookedUnder({mailClaimTag});
    if (std::ranges::any_of(mailsDue, [&](const auto& due) { return countOf(mailsBooked, due.first) < due.second; }))
        Log::failure("The ledger found reward mails claimed that pay {}, and {} booked for them", describe(mailsDue),
                     describe(mailsBooked));
    // Each task or final prize that is claimed books its row. A claim that ends its event or quest may start the
    // next, whose record no longer shows it: then all that can be asked is that what was seen was booked.
    Counts tasksDue;
    std::vector<std::string> taskClaimsSeen;
    for (const auto& [claim, rewardId] : after.taskClaims) {
        if (before.taskClaims.contains(claim)) continue;
        if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(rewardId)) {
            for (const RewardData& each : reward->getRewardDatas(false, false, true)) add(tasksDue, each);
        }
        taskClaimsSeen.push_back(claim);
        grants.push_back(claim);
    }
    std::erase_if(tasksDue, [](const auto& entry) { return entry.second == 0; });
    const Counts tasksBooked = bookedUnder(taskClaimTags);
    const bool ownersStayed = before.taskOwners == after.taskOwners;
    bool tasksMatch = !ownersStayed || tasksDue == tasksBooked;
    for (const auto& [name, count] : tasksDue) tasksMatch = tasksMatch && countOf(tasksBooked, name) >= count;
    if (!tasksMatch) {
        Log::failure("The ledger found the tasks [{}] claimed, whose rows pay {}, and {} booked for them",
                     strings::join(taskClaimsSeen, "; "), describe(tasksDue), describe(tasksBooked));
    }
    const int wished = after.wishes - before.wishes;
    wishes += std::max(wished, 0);
    if (wished > 0) grants.push_back(fmt::format("{} wishes", wished));
    if (const auto bought = booked.find(buyBackTag); bought != booked.end()) {
        int gemsForBuyBacks = 0;
        for (const auto& [name, count] : bought->second) {
            const cfbt_product* cfg = DataCfg::GetProduct(std::stoi(name.substr(name.find(' ') + 1)));
            if (cfg) gemsForBuyBacks += StoreRepoManager::price(*cfg) * count;
        }
        expected[key(MyItemType::Gems)] -= gemsForBuyBacks;
        grants.push_back("buying generators back");
    }
    for (const auto& [tag, counts] : std::exchange(booked, {})) {
        for (const auto& [name, count] : counts) expected[name] += count;
        grants.push_back(fmt::format("what {} booked", tag));
    }
    for (const auto& [tag, counts] : std::exchange(paidAtOnce, {})) {
        for (const auto& [name, count] : counts) expected[name] += count;
        grants.push_back(fmt::format("what {} paid", tag));
    }
}

Ledger::Counts Ledger::takeFollowReward(const Holdings& after) {
    const auto found = booked.find(followTag);
    const bool taken = !before.followRewardTaken && after.followRewardTaken;
    if (found == booked.end() && !taken) return {};
    Counts due;
    if (const cfbt_reward* row = DataCfg::cfbt_rewards().find(cf_const::values().facebookfFollowUsRewardId)) {
        for (const RewardData& each : row->getRewardDatas(false, false, true)) add(due, each);
    }
    Counts paid;
    if (found != booked.end()) paid = booked.extract(found).mapped();
    std::erase_if(paid, [](const auto& entry) { return entry.second == 0; });
    std::erase_if(due, [](const auto& entry) { return entry.second == 0; });
    if (taken && before.followAsked && paid == due) return paid;
    const char* how = !taken                ? "paid once more"
                      : !before.followAsked ? "paid with no follow-us dialog shown"
                                            : "paid otherwise than its row says";
    Log::failure("The ledger found the reward for following the game's page {}: {} booked, where its row pays {}", how,
                 describe(paid), describe(due));
    return {};
}

void Ledger::addPassEnds(Counts& expected, std::vector<std::string>& grants, const Holdings& after) const {
    if (before.passPeriods == after.passPeriods) return;
    for (const auto& [name, count] : before.counts) {
        const auto kind = parseEnum<MyItemType>(name);
        // The benefits that a bought pass gives for its period, which are not rewards to keep.
        const bool isBenefit =
            kind && *kind >= MyItemType::MaxEnergyLimit && !countIsId(*kind) && *kind < MyItemType::GoldBattlePass;
        if (isBenefit && count > 0 && countOf(after.counts, name) == 0) {
            expected[name] -= count;
            grants.push_back(fmt::format("the end of a pass, which took its {}", name));
        }
    }
}

void Ledger::onItemChanged(MyItemType kind, int, int change, const std::string& tag) {
    if (change > 0 && !countIsId(kind)) givenByTag[tag][key(kind)] += change;
    if (change < 0 && !countIsId(kind)) takenByTag[tag][key(kind)] += change;
    if (paidWithoutBooking.contains(tag) && !isRefilled(kind) && !runsDown(kind)) paidAtOnce[tag][key(kind)] += change;
    const bool isBought = passPurchaseTags.contains(tag);
    if (isSpentOnTheLiveFeatures(kind, change, tag) || (isBought && change < 0)) {
        paidAtOnce["spending on " + tag][key(kind)] += change;
    } else if (change < 0 && tag != "orderStole" && !pricedPurchaseTags.contains(tag) && !isRefilled(kind) &&
               !runsDown(kind)) {
        spent[key(kind)] += change;
    }
    if (!isRefilled(kind) && !runsDown(kind)) changesByTag[fmt::format("{} for \"{}\"", key(kind), tag)] += change;
    // A special customer who is sent away may take something with her.
    if (tag == "orderStole") stolen[key(kind)] += change;
}

Ledger::Progress Ledger::progress() {
    const DataCenter::User& user = DB::User();
    return {user.Level, DB::Ancient().getFinishRoomCount(), user.getItem(MyItemType::Gold),
            user.getItem(MyItemType::Gems), user.getItem(MyItemType::Gold2)};
}

std::string Ledger::Progress::describe() const {
    return fmt::format("level {} with {} rooms, {} gold, {} gems and {} gold2", level, rooms, gold, gems, gold2);
}

void Ledger::followAccount(bool frameEnded) {
    // Nothing is played on before the save is open.
    if (!DB::isReady()) return;
    std::function<void()>& hook = SaveHooks::installed().saveReplaced;
    if (!hook.target<SaveTakenHook>()) hook = SaveTakenHook{[this] { onSaveTaken(); }, std::move(hook)};
    const DataManager& store = DataManager::I();
    const std::string now = store.bLogined ? store.sUid : "";
    if (!frameEnded) {
        account = now;
        atFrameStart = progress();
        if (!now.empty()) leftOn[now].assign(1, atFrameStart);
        isSaveTakenInFrame = false;
    } else if (now != account && !account.empty() && !isSaveTakenInFrame) {
        // What the frame did before it signed in elsewhere went to the account that it left.
        leftOn[account].push_back(progress());
    }
}

// A sign-in that took the server's save, or a deleted account.
void Ledger::onSaveTaken() {
    isSaveTakenInFrame = true;
    const DataManager& store = DataManager::I();
    const Progress now = progress();
    const std::string change = fmt::format("level {} became {}", atFrameStart.level, now.level);
    if (!store.bLogined) {
        savesReplaced.push_back(change + " as the account was deleted");
        return;
    }
    const std::string platform = DB::Account().LoginPlatform.Get();
    const auto left = leftOn.find(store.sUid);
    if (left == leftOn.end()) {
        savesReplaced.push_back(
            fmt::format("{} by signing in with {} to an account not played on here", change, platform));
        return;
    }
    savesReplaced.push_back(fmt::format("{} by signing in with {} to {} account", change, platform,
                                        store.sUid == account ? "the same" : "an earlier"));
    if (std::ranges::find(left->second, now) == left->second.end())
        Log::failure(
            "The ledger found that a sign-in took from the server {}, where the device left that account at {}",
            now.describe(), left->second.front().describe());
}

void Ledger::open() {
    before = take();
    isOpen = true;
}

void Ledger::onSaveReplaced() {
    saveReplaced = true;
}

// A save taken from the server at a sign-in, or emptied by deleting the account, holds what it holds: nothing that
// the stretch did can be told from it, and the account begins again there.
bool Ledger::beginAgainIfReplaced() {
    if (!std::exchange(saveReplaced, false)) return false;
    sold.clear();
    hammered = 0;
    stolen.clear();
    booked.clear();
    paidAtOnce.clear();
    spent.clear();
    changesByTag.clear();
    before = take();
    return true;
}

void Ledger::closePlay(std::optional<int> servedOrder, std::optional<int> tappedItem, bool strayInput) {
    if (!isOpen) return open();
    if (beginAgainIfReplaced()) return;
    const Holdings after = take();
    Counts expected;
    std::vector<std::string> grants;
    if (after.level < before.level)
        Log::failure(
            "The ledger found the level gone down from {} to {}, where no sign-in took a save from the server and no "
            "account was deleted",
            before.level, after.level);

    for (int level = before.level; level < after.level; ++level) {
        const cfbt_levelExp* row = DataCfg::cfbt_levelExps().find(level);
        if (!row) continue;
        expected[key(MyItemType::Star)] -= row->exp;
        if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(row->rewardID)) {
            for (const RewardData& each : reward->getRewardDatas(false, false, true)) add(expected, each);
        }
        grants.push_back(fmt::format("level {}", level + 1));
    }
    if (servedOrder && before.orders.contains(*servedOrder) && !after.orders.contains(*servedOrder)) {
        addRewards(expected, before.orders.at(*servedOrder));
        grants.push_back(fmt::format("order {}", *servedOrder));
    }
    // A stray tap on an order's button begins to serve it, and the game may finish that in a later stretch: an order
    // that went away unasked may have paid, or may have left with nothing.
    Counts mayHavePaid;
    std::vector<std::string> mayHaveBeenServed;
    if (deedsMayBeStray) {
        for (const auto& [id, order] : before.orders) {
            if (id == servedOrder || after.orders.contains(id)) continue;
            addRewards(mayHavePaid, order);
            mayHaveBeenServed.push_back(fmt::format("order {}, which a stray tap served", id));
        }
    }
    if (tappedItem && before.pickUps.contains(*tappedItem) && !after.pickUps.contains(*tappedItem)) {
        const int productId = before.pickUps.at(*tappedItem);
        const std::vector<int> reward = GUtils::strSplit2Int(DataCfg::GetProduct(productId)->itemReward, '|');
        if (reward.size() == 2) expected[key(static_cast<MyItemType>(reward[0]))] += reward[1];
        grants.push_back(fmt::format("pick-up {}", productId));
    }
    // A board that ends takes its score with it, and mails what its cards are worth.
    for (const auto& [board, score] : after.goldBlackScores) {
        const int gained = score - countOf(before.goldBlackScores, board);
        if (gained <= 0) continue;
        expected[key(MyItemType::GoldBlack)] += gained;
        grants.push_back(fmt::format("collecting gold-black cards on board {}", board));
    }
    if (after.orderEventsRated > before.orderEventsRated && before.orderEvent != 0) {
        const int stars = checked::last(DB::OrderEvent().Stars.Get());
        const std::vector<int> ids =
            GUtils::strSplit2Int(OrderEventUtils::getEventCfg(before.orderEvent).starRewards, '|');
        if (stars >= 1 && stars <= std::ssize(ids)) {
            if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(ids[stars - 1])) {
                for (const RewardData& each : reward->getRewardDatas(false, false, true)) add(expected, each);
            }
        }
        grants.push_back(fmt::format("{} stars for a day of customers", stars));
    }
    // A daily task that is claimed books its row; the branch gift's tasks book under the same tag.
    if (before.dailyTaskDay == after.dailyTaskDay) {
        Counts due;
        for (const auto& [name, rewardId] : after.dailyTasksClaimed) {
            if (before.dailyTasksClaimed.contains(name)) continue;
            if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(rewardId)) {
                for (const RewardData& each : reward->getRewardDatas(false, false, true)) add(due, each);
            }
            grants.push_back(fmt::format("daily task {}", name));
        }
        const auto booking = booked.find(dailyTaskTag);
        const Counts bookedForTasks = booking == booked.end() ? Counts() : booking->second;
        if (std::ranges::any_of(due,
                                [&](const auto& owed) { return countOf(bookedForTasks, owed.first) < owed.second; }))
            Log::failure("The ledger found daily tasks claimed that pay {}, and {} booked for them", describe(due),
                         describe(bookedForTasks));
    }
    addBooked(expected, grants, after);
    addPassEnds(expected, grants, after);
    // A store entry costs no money, and pays what its kind and the moment give (a pig's gems, a card's first day):
    // what it paid is taken as the game says, as for stray taps.
    if (std::exchange(tookFromStore, false)) {
        strayInput = true;
        grants.push_back("a store entry taken");
    }
    // A stray tap may buy something with gems: what the game says was spent then is no loss. The purchases that the
    // ledger prices itself are not among that spending.
    const std::string gems = key(MyItemType::Gems);
    if (strayInput && countOf(spent, gems) < 0) {
        expected[gems] += countOf(spent, gems);
        grants.push_back("the gems that stray taps spent");
    }
    spent.clear();
    checkGeneratorLines(after);
    hammered = 0;
    if (!stolen.empty()) grants.push_back("a theft");
    for (const auto& [name, change] : std::exchange(stolen, {})) expected[name] += change;
    // A stray tap may take a sale back with the undo button, which says nothing.
    if (strayInput) sold.clear();
    for (const int productId : std::exchange(sold, {})) {
        if (const cfbt_product* cfg = DataCfg::GetProduct(productId))
            expected[key(MyItemType::Gold)] += ProductPropertyUtils::ins().getGoldPrice(*cfg);
        grants.push_back(fmt::format("selling {}", productId));
    }
    for (const auto& [room, step] : after.roomStepsPaid) {
        if (before.roomStepsPaid.contains(room) && before.roomStepsPaid.at(room) == step) continue;
        const auto [board, ancientId] = [&] {
            const std::vector<int> parts = GUtils::strSplit2Int(room, ' ');
            return std::pair(static_cast<BattleType>(parts[0]), parts[1]);
        }();
        if (const cf_ancient_step* cfg = AncientUtils::getStepCfg(board, ancientId, step))
            expected[key(MyItemType::Gold)] -= cfg->costGold;
        grants.push_back(fmt::format("paying for room {} step {}", room, step));
    }
    for (const std::string& step : after.towerRoomSteps) {
        if (before.towerRoomSteps.contains(step)) continue;
        const std::vector<int> parts = GUtils::strSplit2Int(step, ' ');
        const auto room = std::ranges::find(DataCfg::cf_towerRooms(), parts[0], &cf_towerRoom::id);
        if (room == DataCfg::cf_towerRooms().end()) continue;
        const auto [gold, towerCoins] = towerRoomStepPrice(*room, parts[1]);
        expected[key(MyItemType::Gold)] -= gold;
        expected[key(MyItemType::TowerCoin)] -= towerCoins;
        ++towerRoomStepsBuilt;
        towerCoinsSpent += towerCoins;
        grants.push_back(fmt::format("tower room {} step {}", parts[0], parts[1]));
    }
    for (const int room : after.roomsRewarded) {
        if (before.roomsRewarded.contains(room)) continue;
        // On whichever board it stands.
        for (const auto& [board, rooms] : DB::Ancient().SaveAncientData) {
            const auto found =
                std::ranges::find(rooms, room, [](const auto& entry) { return entry.second->ancientId; });
            if (found == rooms.end()) continue;
            if (const cfbt_reward* reward = AncientUtils::getFinishReward(*found->second)) {
                for (const RewardData& each : reward->getRewardDatas(false, false, true)) add(expected, each);
            }
            grants.push_back(fmt::format("finishing room {} on board {}", room, static_cast<int>(board)));
            break;
        }
    }
    for (const auto& [name, decoration] : after.decorations) {
        if (before.decorations.contains(name)) continue;
        const cf_ancient_decorate* cfg = DataCfg::cf_ancient_decorates().find(decoration);
        if (!cfg) continue;
        const int price = static_cast<int>(std::floor(cfg->unlockParameter));
        if (cfg->unlockType == DecorateUnlockType::Gem) expected[key(MyItemType::Gems)] -= price;
        if (cfg->unlockType == DecorateUnlockType::Coin) expected[key(MyItemType::Gold)] -= price;
        grants.push_back(fmt::format("decoration {}", decoration));
    }
    for (const std::string& step : after.roomSteps) {
        if (before.roomSteps.contains(step)) continue;
        const std::vector<int> parts = GUtils::strSplit2Int(step, ' ');
        if (const cf_ancient_step* cfg =
                AncientUtils::getStepCfg(static_cast<BattleType>(parts[0]), parts[1], parts[2]))
            expected[key(MyItemType::Star)] += cfg->exp;
        grants.push_back(fmt::format("room step {}", step));
    }

    if (!grants.empty() || !(strayInput || deedsMayBeStray)) {
        grantsChecked += !grants.empty();
        if (grants.empty()) grants.push_back("nothing");
        Counts found;
        for (const auto& [name, count] : after.counts) found[name] = count - countOf(before.counts, name);
        for (const auto& [name, count] : before.counts) found[name] = countOf(after.counts, name) - count;
        const bool sameBoard = before.board == after.board;
        Counts withLateOrders = expected;
        for (const auto& [name, count] : mayHavePaid) withLateOrders[name] += count;
        if (!mayHaveBeenServed.empty() && differences(withLateOrders, found, sameBoard, strayInput).empty()) {
            expected = withLateOrders;
            grants.insert(grants.end(), mayHaveBeenServed.begin(), mayHaveBeenServed.end());
        }
        if (const auto wrong = differences(expected, found, sameBoard, strayInput); !wrong.empty()) {
            Log::failure("The ledger expected {} for {}, and found {}: {}; the game said: {}", describe(expected),
                         strings::join(grants, " and "), describe(found), strings::join(wrong, "; "),
                         describe(changesByTag));
        }
    }
    before = after;
    changesByTag.clear();
}

void Ledger::closeFault(std::string_view fault, bool keepsTheBoard) {
    if (!isOpen) return open();
    if (beginAgainIfReplaced()) return;
    const Holdings after = take();
    checkGeneratorLines(after);
    hammered = 0;
    sold.clear();
    tookFromStore = false;
    stolen.clear();
    const Counts followPaid = takeFollowReward(after);
    // Nothing else books in a fault: what it pays was owed, and counted as held already.
    for (const auto& [tag, counts] : std::exchange(booked, {})) changesByTag["booked by " + tag] += 1;
    paidAtOnce.clear();
    spent.clear();
    ++faultsChecked;
    std::vector<std::string> wrong;
    Counts passEnds;
    std::vector<std::string> ends;
    addPassEnds(passEnds, ends, after);
    takenByPassEnds.clear();
    for (const auto& [name, count] : passEnds) takenByPassEnds.insert(name);
    for (const MyItemType kind : enumValues<MyItemType>()) {
        const std::string name = key(kind);
        const int was = countOf(before.counts, name);
        const int is = countOf(after.counts, name);
        if (is == was || (isRefilled(kind) && is > was) || (runsDown(kind) && is < was)) continue;
        if (is - was == countOf(passEnds, name) + countOf(followPaid, name)) continue;
        wrong.push_back(fmt::format("{} {} became {}", name, was, is));
    }
    if (keepsTheBoard && before.board == after.board) {
        std::set<std::string> products;
        for (const std::map<std::string, int>* held :
             std::array<const std::map<std::string, int>*, 2>{&before.counts, &after.counts}) {
            for (const auto& [name, count] : *held) {
                if (isProduct(name)) products.insert(name);
            }
        }
        // A start puts the door to the other boards on the main board once they have opened.
        products.erase(key(GlobalData::PRODUCT_DOOR));
        // The start takes a moment of its own, in which a bubble whose time was nearly up may burst.
        Counts held = before.counts;
        for (const auto& [name, count] : followPaid) held[name] += count;
        for (const auto& [productId, bubble] : before.bubbles) {
            const auto& [count, successors] = bubble;
            int burst = std::clamp(countOf(held, key(productId)) - countOf(after.counts, key(productId)), 0, count);
            held[key(productId)] -= burst;
            for (const int successor : successors) {
                const int grown =
                    std::clamp(countOf(after.counts, key(successor)) - countOf(held, key(successor)), 0, burst);
                held[key(successor)] += grown;
                burst -= grown;
            }
        }
        for (const std::string& name : products) {
            const int was = countOf(held, name);
            const int is = countOf(after.counts, name);
            if (is == was) continue;
            std::string where;
            if (const Ref<GBattle> battle = GBattle::ActiveBattle()) {
                for (const auto& item : battle->productManager()->products()) {
                    if (key(item->id()) == name)
                        where += fmt::format(" {}/{}{}", enumName(item->state()), enumName(item->place()),
                                             item->isDestroyed() ? "/gone" : "");
                }
            }
            wrong.push_back(fmt::format("{} {} became {} (now{})", name, was, is, where));
        }
        if (!wrong.empty()) {
            for (const auto& [id, order] : before.orders) {
                if (!after.orders.contains(id))
                    wrong.push_back(fmt::format("order {} for {} went", id, strings::join(order.products, "|")));
            }
            for (const auto& [id, order] : after.orders) {
                if (!before.orders.contains(id))
                    wrong.push_back(fmt::format("order {} for {} came", id, strings::join(order.products, "|")));
            }
        }
    }
    if (after.level != before.level) wrong.push_back(fmt::format("level {} became {}", before.level, after.level));
    if (after.roomSteps != before.roomSteps) wrong.push_back("the finished room steps changed");
    if (after.towerRoomSteps != before.towerRoomSteps) wrong.push_back("the built tower room steps changed");
    if (!wrong.empty()) {
        Log::failure(
            "The ledger found that a {} changed what the player holds: {}; owed before [{}], after [{}]; the game "
            "said: {}",
            fault, strings::join(wrong, "; "), owedList(before), owedList(after), describe(changesByTag));
        if (before.goldPassPeriod != after.goldPassPeriod)
            Log::failure("... and the {} became the {} at {}", before.goldPassPeriod, after.goldPassPeriod,
                         GTimeServer::GetLocalTimeStamp());
    }
    before = after;
    changesByTag.clear();
}

std::string Ledger::owedList(const Holdings& held) {
    std::vector<std::string> lines;
    for (const auto& [ticket, line] : held.owed) lines.push_back(line);
    return strings::join(lines, "; ");
}

void Ledger::checkNothingOwed() {
    for (const OwedReward& owed : DB::Store().OwedRewards) {
        Counts rewards;
        for (const RewardData& reward : owed.rewards) add(rewards, reward);
        Log::failure("The ledger found {} for {} still owed with the server up", describe(rewards), owed.tag);
    }
}

std::vector<std::string> Ledger::differences(const Counts& expected, const Counts& found, bool withProducts,
                                             bool onlyExpected) {
    std::vector<std::string> wrong;
    std::set<std::string> names;
    for (const auto& [name, count] : expected) names.insert(name);
    // Items that were not expected to change must not have changed either, products aside: a stretch of play also
    // merges and makes them.
    for (const auto& [name, count] : found) {
        if (!isProduct(name) && !onlyExpected) names.insert(name);
    }
    for (const std::string& name : names) {
        if (isProduct(name) && !withProducts) continue;
        const int want = countOf(expected, name);
        const int got = countOf(found, name);
        const auto kind = parseEnum<MyItemType>(name);
        // Generators spend energy, and time adds it while the stretch lasts: only energy that was due is checked,
        // and then only that it came.
        const bool isEnergy = kind && (isRefilled(*kind) || runsDown(*kind));
        if (got == want || (isEnergy && (want == 0 || got > want))) continue;
        wrong.push_back(fmt::format("{} {:+} where {:+} was due", name, got, want));
    }
    return wrong;
}
