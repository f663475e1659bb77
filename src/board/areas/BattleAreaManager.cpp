/*
 * Keeps the saved list of boards in step with the tables and the server's clock. One pass expires
 * old records, then adds the boards that are due, then turns the rotation of re-opened boards, and
 * each step builds on the list that the one before has left. The server's time, a level-up and an
 * ancient's unlock start a pass, and so do the chooser and the search for the newest gold-black
 * board. Saved state is kept by board type, so adding or removing a record also resets what the
 * data modules hold for that type.
 */
#include "board/areas/BattleAreaManager.h"

#include "board/areas/BattleAreaUtils.h"
#include "board/areas/SubtractiveRandom.h"
#include "board/live/GBattle.h"
#include "board/predownload/BattleAllResLoader.h"
#include "board/rules/BoardNews.h"
#include "config/DataCfg.h"
#include "config/RewardData.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/activities/DailyEvent.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/MapCreate.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/modules/board/Repo.h"
#include "data/player/Ancient.h"
#include "data/player/Story.h"
#include "data/records/EmailInfo.h"
#include "enums/EmailRewardActivityType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeUtils.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Lists.h"
#include "services/mail/EmailManager.h"
#include "shell/ui/BaseScene.h"

namespace {

constexpr float levelUpDelay = 0.1f;
// The local stamp of the first moment of 2022.
constexpr int64_t seedEpoch = 1'640'995'200;

// Matches by id alone, so a board that is listed by its dates is not re-opened as well, nor the
// other way round.
bool hasRecord(const cfbt_battleArea& cfg) {
    return lists::contains(DB::BattleArea().Datas, cfg.id, &BattleAreaData::id);
}

bool isBeingPlayed(const BattleAreaData& data) {
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    return battle && battle->battleType() == data.battleType;
}

// Other boards follow the dates of their row, which an update of the tables may move.
bool hasFixedEnd(const BattleAreaData& data, const cfbt_battleArea& cfg) {
    return data._isTimeSceneReopen || cfg.battlePropertyType == BattlePropertyType::GoldBlack;
}

bool hasExpired(const BattleAreaData& data, const cfbt_battleArea& cfg) {
    // A stamp of 0 counts as past, so a gold-black board without a weekly window goes in the next
    // pass, unless it is being played.
    if (hasFixedEnd(data, cfg)) return GTimeServer::GetLocalTimeStamp() >= data._timestamp;
    return !GUtils::IsValidTime(cfg.openTime);
}

int64_t endOfNewBoard(const cfbt_battleArea& cfg, bool isReopen) {
    if (cfg.battlePropertyType == BattlePropertyType::GoldBlack) {
        return cfg.openWeekTime.empty() ? 0 : GTimeUtils::GetWeekDayRangeSecondTime(cfg.openWeekTime, '|').end;
    }
    // With a `timeReopenDay` of 3 the board ends three full days from this moment, whatever dates
    // its row has.
    if (isReopen) return GTimeServer::GetLocalTimeStamp() + int64_t{cfg.timeReopenDay} * GTimeUtils::DayTotalSecond;
    return GUtils::getTimestamp(cfg.openTime, true);
}

// The seed is the end of the week's window, so all players get the same generators.
void pickGoldBlackCreators(const BattleAreaData& data) {
    const cfbt_battleAreaGoldBlack& rules = DataCfg::cfbt_battleAreaGoldBlacks().at(data.battleType);
    std::vector<int> candidates = GUtils::strSplit2Int(rules.creatorIds, '|');
    const std::vector<int> countRange = GUtils::strSplit2Int(rules.creatorCountRange, '|');
    const int candidateCount = static_cast<int>(candidates.size());

    // An end one week after the epoch gives the seed 604800. Counting from 2022 keeps the seed
    // within 32 bits until 2090.
    const auto seed = static_cast<int32_t>(data._timestamp - seedEpoch);
    SubtractiveRandom random(seed);
    // These draws are thrown away but move the generator on, so their number is part of the
    // result: one more or fewer would change the picks.
    for (int warmUp = 0; warmUp < candidateCount; ++warmUp) random.below(candidateCount);
    // `range` leaves out its limit, hence the + 1: bounds of 2 and 4 can give 2, 3 or 4. The cap
    // keeps the loop below from drawing out of an empty list.
    const int count = std::min(random.range(countRange.at(0), countRange.at(1) + 1), candidateCount);
    Log::info("goldBlack creators seed:{} count:{}", seed, count);

    std::vector<int> picks;
    while (std::ssize(picks) < count) {
        const int index = random.below(static_cast<int>(candidates.size()));
        picks.push_back(candidates.at(index));
        // No entry is picked twice, and the others keep their order, on which the meaning of the
        // next index depends.
        candidates.erase(candidates.begin() + index);
        DB::Products().addCreateLines(data.battleType, picks.back());
    }
    DB::Products().GoldBlackCreators.Set(data.battleType, std::move(picks));
}

// An older save can list one board both by its dates and as re-opened. The two records share the board's state.
bool dropReopenedDuplicate() {
    const auto dated = DB::BattleArea()._getTimeScene(false);
    const auto reopened = DB::BattleArea()._getTimeScene(true);
    if (!dated || !reopened || dated->id != reopened->id) return false;
    // Only the record goes. removeOneDada would also wipe the state that the dated record still
    // uses.
    DB::BattleArea().Datas.Remove(reopened);
    return true;
}

}  // namespace

void BattleAreaManager::setup() {
    EEvent::ins().On(EEventName::LevelUp, {this, &BattleAreaManager::onLevelUp});
    EEvent::ins().On(EEventName::OnNewAncientUnlock, {this, &BattleAreaManager::OnNewAncientUnlock});
    // A refresh does nothing before this time is known, so this one makes up for calls that came
    // too early.
    GTimeServer::OnGotServerTime().add({this, &BattleAreaManager::refresh});
}

void BattleAreaManager::onLevelUp() {
    GTimer::ins().addDelay({this, &BattleAreaManager::refresh}, levelUpDelay, "battle area refresh");
}

void BattleAreaManager::OnNewAncientUnlock(BattleType, int, bool) {
    refresh();
}

void BattleAreaManager::refresh() {
    // Adding a board asks what its generators make, and that may ask for the newest gold-black board.
    if (!GTimeServer::IsServerTime() || std::exchange(isRefreshing, true)) return;
    // An error ends the pass midway but is caught here, so that the flag is still cleared below.
    // Left set, it would turn away all later refreshes.
    try {
        const Rotation rotation = expireBoards();
        addDueBoards();
        turnRotation(rotation);
    } catch (const std::exception& problem) {
        Log::failure("BattleAreaManager refresh error: {}", problem.what());
    }
    isRefreshing = false;
}

BattleAreaManager::Rotation BattleAreaManager::expireBoards() {
    Rotation rotation;
    // The loop walks a local of its own, since removeOneDada takes records out of `Datas` on the
    // way.
    const auto records = DB::BattleArea().Datas.Get();
    for (auto data = records.rbegin(); data != records.rend(); ++data) {
        BattleAreaData& record = **data;
        const cfbt_battleArea* cfg = BattleAreaUtils::getCfgById(record.id);
        // A record without a row stays as it is and has no say in the rotation.
        if (!cfg) continue;
        record.battleType = cfg->battleType;
        record._isForever = cfg->isForever == 1;
        if (record._isForever) continue;

        // A live board would only save itself again, cards and all.
        if (hasExpired(record, *cfg) && !isBeingPlayed(record)) {
            rotation.hasEnded |= record._isTimeSceneReopen;
            removeOneDada(*data, *cfg);
            continue;
        }
        // This includes a re-opened board that is past its end but still being played, so no other
        // takes its place yet.
        rotation.isRunning |= record._isTimeSceneReopen;
        // A fixed end must be left alone here, or a re-opened board would get back the old end
        // date of its row.
        if (!hasFixedEnd(record, *cfg)) record._timestamp = GUtils::getTimestamp(cfg->openTime, true);
    }
    return rotation;
}

// Expired records are gone by now, so a board whose time has come round again can return in the
// pass that wiped it.
void BattleAreaManager::addDueBoards() {
    for (const auto& [key, cfg] : DataCfg::cfbt_battleAreas()) {
        if (!hasRecord(cfg) && cfg.JudgeUnlockCondition()) addNewData(cfg, false);
    }
}

void BattleAreaManager::turnRotation(Rotation rotation) {
    // The dated record carries the board on, so the dropped one counts as ended and the next board
    // is looked for at once.
    if (rotation.isRunning && dropReopenedDuplicate()) rotation = {.isRunning = false, .hasEnded = true};
    // This comes before reopenNextBoard, which finds its row by `TimeReopenId`.
    if (rotation.hasEnded) DB::BattleArea().addTimeReopenId();
    if (!rotation.isRunning) reopenNextBoard();
}

// The first unlocked row with the current id decides. If its board is already listed or its dates
// are not over, the id is moved on and nothing opens until a later refresh. Locked rows are passed
// over.
void BattleAreaManager::reopenNextBoard() {
    for (const auto& [key, cfg] : DataCfg::cfbt_battleAreas()) {
        const bool hasTheSlot = cfg.battlePropertyType == BattlePropertyType::Time &&
                                cfg.timeReopenUnlockId == DB::BattleArea().TimeReopenId;
        if (!hasTheSlot || !cfg.JudgeOnlyUnlockCondition()) continue;
        if (hasRecord(cfg) || !BattleAreaUtils::areDatesOver(cfg)) return DB::BattleArea().addTimeReopenId();
        return addNewData(cfg, true);
    }
}

void BattleAreaManager::addNewData(const cfbt_battleArea& cfg, bool isTimeSceneReopen) {
    DataCenter::BattleArea& areas = DB::BattleArea();
    const auto data = std::make_shared<BattleAreaData>();
    data->id = cfg.id;
    data->battleType = cfg.battleType;
    data->_isTimeSceneReopen = isTimeSceneReopen;
    data->_isForever = cfg.isForever == 1;
    if (!data->_isForever) {
        // The stamp must be set before pickGoldBlackCreators, which makes its seed from it.
        data->_timestamp = endOfNewBoard(cfg, isTimeSceneReopen);
        if (isTimeSceneReopen) areas.addReopenCount(cfg.battleType);
    }
    areas.Datas.Add(data);
    areas.ShowBattles.Add(cfg.battleType);

    // The main board is listed only once the server's time is known, and may have been played for long by then.
    if (cfg.battleType != BattleType::battle) {
        // Clearing comes first, since the picks below are written to the same module for the same
        // board.
        DB::Products().clearBattleDatas(cfg.battleType);
        if (cfg.battlePropertyType == BattlePropertyType::GoldBlack) pickGoldBlackCreators(*data);
        areas.HasNewRoomRed = true;
        if (cfg.battlePropertyType == BattlePropertyType::Level) areas.HasNewBranchBattle = true;
    }
    BattleAllResLoader::Load(nullptr, cfg);
}

void BattleAreaManager::removeOneDada(const std::shared_ptr<BattleAreaData>& data, const cfbt_battleArea& cfg) {
    const BattleType battleType = data->battleType;
    // The score has to be counted before clearBattleDatas removes the board's items.
    if (cfg.battlePropertyType == BattlePropertyType::GoldBlack) battleGoldBlackClear(*data);
    DB::BattleArea().Datas.Remove(data);
    if (DB::Ancient().CurBattleType == battleType) DB::Ancient().CurBattleType = BattleType::battle;

    DB::Repo().RecordDatas.Set(battleType, {});
    DB::Products().clearBattleDatas(battleType);
    DB::Order().clearBattleDatas(battleType);
    DB::Story().clearBattleDatas(battleType);
    DB::MapCreate().clearData(battleType);
    DB::DailyEvent().ClearData(battleType);

    DB::BattleArea().ShowPopBattles.Remove(battleType);
    // Until the type is on this list again, enterBattleByType opens the chooser instead of the
    // board.
    DB::BattleArea().HasJoinBattles.Remove(battleType);
}

void BattleAreaManager::battleGoldBlackClear(const BattleAreaData& data) {
    int score = 0;
    // Cards worth 3, 3 and 5 make one mail with a score of 11. Items outside the card table add
    // nothing.
    for (const auto& item : DB::Products().getDatasWithCommon(data.battleType, false)) {
        if (const auto* card = DataCfg::cfbt_productGoldBlacks().find(item->id)) score += card->goldBlackScore;
    }
    if (score < 1) return;
    EmailSystem::EmailManager::Instance().RewardSendToEmail(
        EmailInfo::GetActivityRewardEmailInfo(EmailRewardActivityType::GoldBlackEnd, GTimeServer::GetLocalTimeStamp(),
                                              {RewardData().setMyItem(MyItemType::GoldBlack, score)}));
}

void BattleAreaManager::show(Vec2 pos) {
    refresh();
    BoardNews::raise(DB::BattleArea().Datas.Count() == 0 ? BoardNews::Kind::NoArea : BoardNews::Kind::ChooseArea, pos);
}

// Goes by the list as it stands, without a refresh. A board that is not listed gives false and
// raises no news.
bool BattleAreaManager::enterBattleByType(BattleType battleType) {
    if (!DB::BattleArea().getData(battleType)) return false;
    if (!DB::BattleArea().HasJoinBattles.Contains(battleType)) {
        BoardNews::raise(BoardNews::Kind::ChooseArea, {});
        return false;
    }
    GBattle::init(battleType, BaseScene::canvasTrans(), false);
    return true;
}

std::shared_ptr<BattleAreaData> BattleAreaManager::getGoldBlackNewest() {
    // When the call comes from within a pass, this returns at once and the search sees the list as
    // far as it has got.
    refresh();
    std::shared_ptr<BattleAreaData> newest;
    for (const auto& data : DB::BattleArea().Datas) {
        const cfbt_battleArea* cfg = BattleAreaUtils::getCfgById(data->id);
        if (!cfg || cfg->battlePropertyType != BattlePropertyType::GoldBlack || data->_timestamp <= 0) continue;
        // Of two boards with the same end, the later in the list wins.
        if (!newest || data->_timestamp >= newest->_timestamp) newest = data;
    }
    return newest;
}
