/*
 * Answers questions about the tower's levels, rooms and buffs from the config tables, and draws
 * ids by weight from their text columns. A draw parses its text into two parallel lists, so a
 * removal has to take the same index out of both. The buff choice chains such draws: one for each
 * group column, then one reward inside each group that was found. Only the room price also reads
 * saved player state, namely the room step and the two balances.
 */
#include "rankings/tower/TowerUtils.h"

#include <algorithm>

#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/User.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/ListExtend.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"

// Looks at every row, so the order of the table does not matter. An empty table gives 0, which a
// caller must check before dividing by it.
int TowerUtils::MaxLevel() {
    int highest = 0;
    for (const auto& [id, row] : DataCfg::cf_towerLevels()) highest = std::max(highest, id);
    return highest;
}

int TowerUtils::MaxRoomId() {
    int highest = 0;
    for (const cf_towerRoom& room : DataCfg::cf_towerRooms()) highest = std::max(highest, room.id);
    return highest;
}

// A null result comes only from an empty table, so callers still have to check for it.
const cf_towerLevel* TowerUtils::getLevelCfg(int level) {
    const auto& rows = DataCfg::cf_towerLevels();
    if (const cf_towerLevel* row = rows.find(level)) return row;
    Log::error("cf_towerLevels no this level: {0}", level);
    return rows.empty() ? nullptr : &rows.begin()->second;
}

bool TowerUtils::hasBoard(const cf_towerLevel& level) {
    const cfbt_battleArea* area = DataCfg::cfbt_battleAreas().find(level.battleType);
    if (!area || area->battlePropertyType != BattlePropertyType::Tower) return false;
    return std::ranges::any_of(DataCfg::cfbt_maps(), [&](const cfbt_map& row) { return row.map == level.battleType; });
}

// A level below 0 is read as level 0. Each later column first loses the groups already drawn: if
// the first draw gave 1, a second column of "1,5|3,5" can only give 3. A column left with nothing
// logs and draws 0. A group without a row in the buff table is skipped, so the result can hold
// fewer than three.
std::vector<int> TowerUtils::getLevelRandomBuffRewardIds(int level, int /*count*/) {
    std::vector<int> rewards;
    const cf_towerLevel* row = getLevelCfg(std::max(0, level));
    if (!row) return rewards;
    const int first = GroupRandom(row->buffs1).getOne();
    const int second = GroupRandom(row->buffs2).removeOne(first).getOne();
    const int third = GroupRandom(row->buffs3).removeOne(first).removeOne(second).getOne();
    for (const int group : {first, second, third}) {
        if (const cf_towerBuff* buff = DataCfg::cf_towerBuffs().find(group)) {
            rewards.push_back(GroupRandom(buff->buffs).getOne());
        }
    }
    // Without the shuffle, a reward's position would follow the column that it was drawn from.
    ListExtend::RandomSort(rewards);
    return rewards;
}

// The costs text has one "gold,coin" entry for each step, picked by the saved RoomStep:
// "100,2|200,3" at step 1 costs 200 gold and 3 coins. A step outside the list is logged and
// charged at the last entry, and a missing number counts as 0. Both outputs are set even when the
// player cannot pay.
bool TowerUtils::getBuildRoomPrice(const cf_towerRoom& cfg, int& costGold, int& costTowerCoin) {
    const std::vector<std::string> entries = strings::split(cfg.costs, '|');
    const int step = DB::Tower().RoomStep;
    costGold = costTowerCoin = 0;
    if (entries.empty()) return false;
    std::string entry;
    if (step >= 0 && step < std::ssize(entries)) {
        entry = entries[step];
    } else {
        entry = entries.back();
        Log::error("costs:{0} less step price: {1}", cfg.id, step);
    }
    const std::vector<int> price = GUtils::strSplit2Int(entry, ',');
    if (!price.empty()) costGold = price[0];
    if (price.size() > 1) costTowerCoin = price[1];
    const DataCenter::User& user = DB::User();
    return user.getItem(MyItemType::Gold) >= costGold && user.getItem(MyItemType::TowerCoin) >= costTowerCoin;
}

GroupRandom::GroupRandom(const std::string& info) : originalStr(info) {
    for (const std::string& entry : strings::split(info, '|')) {
        if (entry.empty()) continue;
        const std::vector<int> pair = GUtils::strSplit2Int(entry, ',');
        // Both lists grow together for each entry; one without a weight gets weight 0.
        ids.push_back(pair.empty() ? 0 : pair[0]);
        weights.push_back(pair.size() > 1 ? pair[1] : 0);
    }
}

// An id that is not in the list changes nothing. The object itself is returned so that removals
// can be chained before a draw.
GroupRandom& GroupRandom::removeOne(int id) {
    if (const auto found = std::ranges::find(ids, id); found != ids.end()) {
        const auto index = found - ids.begin();
        ids.erase(found);
        weights.erase(weights.begin() + index);
    }
    if (ids.empty()) Log::error("no count, originalStr : {}", originalStr);
    return *this;
}

int GroupRandom::getOne() const {
    if (ids.empty()) return 0;
    return ids[GUtils::getWeightRandomIndex(weights)];
}

// Draws from copies and removes each pick from both, so a picked entry cannot come again. With two
// entries and a count of 5, both come back, in the order drawn.
std::vector<int> GroupRandom::get(int count) const {
    std::vector<int> leftIds = ids, leftWeights = weights, picks;
    while (std::ssize(picks) < count && !leftIds.empty()) {
        const int index = GUtils::getWeightRandomIndex(leftWeights);
        picks.push_back(leftIds[index]);
        leftIds.erase(leftIds.begin() + index);
        leftWeights.erase(leftWeights.begin() + index);
    }
    return picks;
}
