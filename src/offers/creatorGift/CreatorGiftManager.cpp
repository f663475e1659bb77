/*
 * Runs a timed generator offer that opens from tap counts or as the successor of a bought one.
 * addClickCount() counts taps by line, and refreshWithNextId() ends an expired gift, picks the
 * next row and has addNew() check it against the main board. One gift is open at a time; its
 * state, the tap counts and the finished ids live in DB::CreatorGift(). Taps are saved after a
 * delay, while openings and purchases are saved at once. Listeners of onOfferChange read the new
 * state through data().
 */
#include "offers/creatorGift/CreatorGiftManager.h"

#include <algorithm>

#include "board/live/GBattle.h"
#include "board/live/LayerBattle.h"
#include "board/rules/ProductSearchManager.h"
#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/offers/CreatorGift.h"
#include "enums/BattleType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "offers/OfferNews.h"
#include "services/analytics/LogEvent.h"

namespace {

constexpr const char* saveTag = "CreatorGiftManager delay save";

// An id is finished as soon as its gift has been shown, bought or not.
bool isFinished(int id) {
    return DB::CreatorGift().FinishIds.Contains(id);
}

}  // namespace

// ---- CreatorGiftUtils

bool CreatorGiftUtils::getConfigById(int id, const cf_creatorGift*& cfg) {
    // The pointer refers into the table itself. On failure it is set to null, so a caller's
    // earlier value does not survive.
    const auto& rows = DataCfg::cf_creatorGifts();
    const auto found = std::ranges::find(rows, id, &cf_creatorGift::id);
    cfg = found == rows.end() ? nullptr : &*found;
    if (!cfg) Log::error("CreatorGiftUtils.getConfigById no find this id: {}", id);
    return cfg != nullptr;
}

int CreatorGiftUtils::getStoreId(const cf_creatorGift& cfg) {
    return cfg.storeId;
}

// setup() takes this list once. Ids finished later stay in it, which is why refreshWithNextId()
// asks isFinished() again.
OrderedMap<int, std::vector<const cf_creatorGift*>> CreatorGiftUtils::getLineNeed() {
    OrderedMap<int, std::vector<const cf_creatorGift*>> lines;
    for (const cf_creatorGift& row : DataCfg::cf_creatorGifts()) {
        if (row.productLineCreateCount < 1 || row.isRelatedShow != 0 || isFinished(row.id)) continue;
        lines.getOrAdd(row.line).push_back(&row);
    }
    return lines;
}

std::vector<const cf_creatorGift*> CreatorGiftUtils::getRelatedConfigs(const cf_creatorGift& selfCfg, bool isEqual,
                                                                       bool isMin) {
    std::vector<const cf_creatorGift*> related;
    for (const cf_creatorGift& row : DataCfg::cf_creatorGifts()) {
        if (row.line != selfCfg.line || row.id == selfCfg.id) continue;
        // For a row at level 3, isMin gives the line's rows at levels 1 and 2, and isEqual gives
        // its other rows at level 3. With both flags false nothing matches.
        const bool matches = (isEqual && row.unlockMinProductLevel == selfCfg.unlockMinProductLevel) ||
                             (isMin && row.unlockMinProductLevel < selfCfg.unlockMinProductLevel);
        if (matches) related.push_back(&row);
    }
    return related;
}

// ---- CreatorGiftManager

void CreatorGiftManager::setup() {
    lineNeedCreateCount = CreatorGiftUtils::getLineNeed();
    _data = DB::CreatorGift().GetData(BattleType::battle);
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &CreatorGiftManager::IapBuyCallBack});
    GTimer::ins().onQuit.add({this, &CreatorGiftManager::delaySaveData});
    GTimer::ins().onDestryoy.add({this, &CreatorGiftManager::delaySaveData});
    // A pause writes the pending save at once, so that nothing is lost if the app is killed in the background.
    GTimer::ins().onPause.add({this, &CreatorGiftManager::onPause});
}

void CreatorGiftManager::onPause(bool isPause) {
    if (!isPause) return;
    // The pending delay is dropped first, as the write that follows already covers it.
    GTimer::ins().removeDelay({this, &CreatorGiftManager::delaySaveData});
    delaySaveData();
}

void CreatorGiftManager::delaySaveData() {
    DB::CreatorGift().SaveData(BattleType::battle);
}

void CreatorGiftManager::save() {
    GTimer::ins().removeDelay({this, &CreatorGiftManager::delaySaveData});
    delaySaveData();
}

// Each call restarts the delay, so a run of quick taps ends in one write instead of one per tap.
void CreatorGiftManager::willSave() {
    GTimer::ins().removeDelay({this, &CreatorGiftManager::delaySaveData});
    GTimer::ins().addDelay({this, &CreatorGiftManager::delaySaveData}, _saveDelayTime, saveTag);
}

void CreatorGiftManager::addClickCount(int line) {
    // Lines without a row that taps can open are not counted at all.
    if (!lineNeedCreateCount.contains(line)) return;
    _data = DB::CreatorGift().GetData(BattleType::battle);
    _data->lineCreateCount.set(line, _data->lineCreateCount.valueOr(line) + 1);
    // The count must be raised before this call, so that the tap that reaches a row's limit opens
    // the gift itself.
    refreshWithNextId(-1);
    willSave();
}

// A positive nextId asks for that row, and an unknown one falls back to the tap counts. Zero is
// what a purchase passes when no successor is set: it goes by the tap counts and still saves. A
// negative value is the ordinary refresh, the only kind that may raise the news.
void CreatorGiftManager::refreshWithNextId(int nextId) {
    _data = DB::CreatorGift().GetData(BattleType::battle);
    CreatorGiftData& gift = *_data;
    bool changed = false;
    // Expiry is handled first, so that a new gift can open in the same call.
    if (gift.isOpen && GTimeServer::GetLocalTimeStamp() >= gift.timestamp) {
        setOpen(false, nullptr);
        changed = true;
    }
    const cf_creatorGift* cfg = nullptr;
    if (gift.isOpen) {
        // A saved store id that no longer has a row is replaced by the one in the gift's table
        // row.
        if (!DataCfg::cfbt_storess().find(gift.storeId) && CreatorGiftUtils::getConfigById(gift.id, cfg)) {
            gift.storeId = cfg->storeId;
            changed = true;
        }
    } else if (nextId > 0 && CreatorGiftUtils::getConfigById(nextId, cfg)) {
        changed = addNew(*cfg);
    } else {
        std::vector<const cf_creatorGift*> candidates;
        for (const auto& [line, rows] : lineNeedCreateCount) {
            const int* taps = gift.lineCreateCount.find(line);
            for (const cf_creatorGift* row : rows) {
                if (!isFinished(row->id) && taps && *taps >= row->productLineCreateCount) candidates.push_back(row);
            }
        }
        // Higher levels come first, then fewer required taps, and equal rows keep their order.
        // Rows of level 5 with 30 taps, level 3 with 5 and level 5 with 10 are tried as 5/10,
        // 5/30, 3/5.
        std::ranges::stable_sort(candidates, [](const cf_creatorGift* a, const cf_creatorGift* b) {
            if (a->unlockMinProductLevel != b->unlockMinProductLevel)
                return a->unlockMinProductLevel > b->unlockMinProductLevel;
            return a->productLineCreateCount < b->productLineCreateCount;
        });
        // A row that the board does not support yet is passed over, so a lower one can still open.
        for (const cf_creatorGift* row : candidates) {
            changed = addNew(*row);
            if (changed) break;
        }
    }
    const Ref<GBattle> board = GBattle::ActiveBattle();
    // Repeats on each ordinary refresh until the dialog has called setAutoPop().
    if (nextId < 0 && gift.isOpen && !gift.isAutoPop && board && board->isMain()) {
        OfferNews::raise({.kind = OfferNews::Kind::GeneratorGiftDue});
    }
    if (nextId >= 0 || changed) save();
    if (changed) onOfferChange();
}

// Nothing is changed before the checks pass, so a refusal leaves the saved gift alone. A row that
// needs level 4 is refused while the line has reached 3, and also once the line is at its maximum.
// Finished ids are not checked here, so a successor can open even if it was shown before.
bool CreatorGiftManager::addNew(const cf_creatorGift& cfg) {
    const Ref<GBattle> main = LayerBattle::battle();
    if (!main) return false;
    const ProductSearchManager::Reach reach = main->productSearchManager()->findProductCanMergeId(cfg.line);
    if (reach.isMaxLevel || reach.rsLevel < cfg.unlockMinProductLevel) return false;
    resetNew(cfg, reach.id);
    return true;
}

void CreatorGiftManager::addFinishId(int id, const char* logText) {
    if (isFinished(id)) return;
    DB::CreatorGift().FinishIds.Add(id);
    Log::info("{}{}", logText, id);
}

void CreatorGiftManager::resetNew(const cf_creatorGift& cfg, int creatorId) {
    CreatorGiftData& gift = *_data;
    gift.line = cfg.line;
    gift.id = cfg.id;
    gift.storeId = cfg.storeId;
    gift.creatorId = creatorId;
    gift.isAutoPop = false;
    gift.isOpen = true;
    // Widened before the multiplication; a showHour of 2 ends the gift 7200 seconds from now.
    gift.timestamp = GTimeServer::GetLocalTimeStamp() + int64_t{cfg.showHour} * 3600;
    addFinishId(cfg.id, "show id:");
    // The line's lower rows are finished too, so taps cannot later open a weaker gift than this
    // one.
    for (const cf_creatorGift* row : CreatorGiftUtils::getRelatedConfigs(cfg, false, true)) {
        addFinishId(row->id, "addRelatedFinishId: ");
    }
}

void CreatorGiftManager::setOpen(bool isOpen, const cf_creatorGift* buyCfg) {
    CreatorGiftData& gift = *_data;
    gift.isOpen = isOpen;
    // Relies on gift.line still naming the closing gift, so it must run before resetNew(). The
    // line then has to earn its taps again from zero.
    if (!isOpen) gift.lineCreateCount.set(gift.line, 0);
    // Given only for a purchase, which also retires the line's other rows at the same level;
    // expiry leaves them available.
    if (buyCfg) {
        for (const cf_creatorGift* row : CreatorGiftUtils::getRelatedConfigs(*buyCfg, true, false)) {
            addFinishId(row->id, "addRelatedFinishId: ");
        }
    }
}

void CreatorGiftManager::timeEnd() {
    _data = DB::CreatorGift().GetData(BattleType::battle);
    // Only an open gift whose time has passed ends here: a countdown may outlive the gift that it counted.
    if (!_data->isOpen || GTimeServer::GetLocalTimeStamp() < _data->timestamp) return;
    setOpen(false, nullptr);
    save();
    onOfferChange();
}

// Saved at once, so the dialog is not raised again for this gift after a restart. resetNew()
// clears the flag for the next one.
void CreatorGiftManager::setAutoPop() {
    _data = DB::CreatorGift().GetData(BattleType::battle);
    if (_data->isAutoPop) return;
    _data->isAutoPop = true;
    save();
}

void CreatorGiftManager::IapBuyCallBack(bool isSucc, const cfbt_stores* cfgStore) {
    _data = DB::CreatorGift().GetData(BattleType::battle);
    const cf_creatorGift* cfg = nullptr;
    if (!isSucc || !cfgStore || !_data->isOpen || _data->storeId != cfgStore->id) return;
    if (!CreatorGiftUtils::getConfigById(_data->id, cfg)) return;
    // The gift must be closed before the refresh, which opens a successor only when none is open.
    // From then on the saved gift may already be the next one, so the log below uses the rows
    // found beforehand.
    setOpen(false, cfg);
    // Saves in every case, so that a taken gift never opens again after a crash.
    refreshWithNextId(std::max(0, cfg->nextId));
    OnBuySuccAction();
    std::string rewards;
    if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(cfg->rewardId)) {
        rewards = RewardDataListExtend::ToRewardLogString(reward->getRewardDatasOfShop());
    }
    LogEvent::ins().Output_Gift_Reward(cfgStore->id, rewards);
}
