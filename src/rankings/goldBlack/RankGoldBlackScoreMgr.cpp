/*
 * Keeps a saved field of simulated rows and moves it on by the time elapsed between calls. refresh
 * is the driver: it creates the rows when there are none, otherwise lets more raiders show and
 * runs score passes, then calls the installed screen hooks. GetPlayerData merges the player's live
 * score into that field and ranks the result. The score ranges read in setup feed the passes, so
 * setup has to come before refresh.
 */
#include "rankings/goldBlack/RankGoldBlackScoreMgr.h"

#include "board/areas/BattleAreaUtils.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/rows/BoardRows.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "data/modules/rankings/RankGoldBlackScore.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/MMath.h"
#include "platform/core/Log.h"

namespace {

constexpr int percentDrawTop = 100;
constexpr int roleBoard = 0;

DataCenter::RankGoldBlackScore& saved() {
    return DB::RankGoldBlackScore();
}

// Both ends included, in whichever order they come.
int drawBetween(int a, int b) {
    // The upper bound of the draw is exclusive, hence the 1 added: 3 and 5 can give 3, 4 or 5.
    const auto [low, high] = std::minmax(a, b);
    return MMath::Random(low, high + 1);
}

// "from,to|from,to": the ranges of the top rows, then of the others.
std::pair<std::pair<int, int>, std::pair<int, int>> rangesOf(const std::string& cell) {
    // "10,20|1,5" gives 10 to 20 for the top rows and 1 to 5 for the others. A missing or short
    // part is logged and becomes 0 to 0, so its draws give 0.
    const std::vector<std::string> parts = GUtils::SplitStringToStringList(cell, '|');
    const auto range = [&](size_t index) {
        const std::vector<int> numbers =
            index < parts.size() ? GUtils::strSplit2Int(parts[index], ',') : std::vector<int>{};
        if (numbers.size() < 2) {
            Log::error("cf_rankGoldBlackScore: \"{}\" lacks range {}", cell, index + 1);
            return std::pair{0, 0};
        }
        return std::pair{numbers[0], numbers[1]};
    };
    return {range(0), range(1)};
}

void sortByScore(RankGoldBlackScoreMgr::Rows& rows) {
    // Highest first. Being stable, the sort leaves a row appended at the end below the rows that
    // it ties with.
    std::ranges::stable_sort(rows, [](const auto& a, const auto& b) { return a->score > b->score; });
}

std::vector<RankGoldBlackScoreData> copiesOf(const RankGoldBlackScoreMgr::Rows& rows) {
    std::vector<RankGoldBlackScoreData> copies;
    for (const auto& row : rows) copies.push_back(*row);
    return copies;
}

}  // namespace

RankGoldBlackScoreMgr::Screens& RankGoldBlackScoreMgr::screens() {
    // Built at the first call, so hooks can be installed before the manager itself is set up.
    static Screens installed;
    return installed;
}

void RankGoldBlackScoreMgr::setup() {
    if (const cf_rankGoldBlackScore* row = cfg()) std::tie(addScoresTop, addScoresNormal) = rangesOf(row->addScores);
}

const cf_rankGoldBlackScore* RankGoldBlackScoreMgr::cfg() const {
    const auto& rows = DataCfg::cf_rankGoldBlackScores();
    return rows.empty() ? nullptr : &rows.front();
}

int RankGoldBlackScoreMgr::getSelfScore() const {
    return DB::Battle().getAllGoldBlackScore();
}

bool RankGoldBlackScoreMgr::isOpen() const {
    const cf_rankGoldBlackScore* row = cfg();
    return row && DB::User().Level >= row->levelLimit && getSelfScore() > 0;
}

int RankGoldBlackScoreMgr::getAddScore(bool isTop) const {
    const auto& [from, to] = isTop ? addScoresTop : addScoresNormal;
    return drawBetween(from, to);
}

void RankGoldBlackScoreMgr::initAIDatas() {
    const cf_rankGoldBlackScore* row = cfg();
    const auto& names = DataCfg::cf_robotNames();
    // Each simulated row uses up one name, so the table must cover field and raiders together. On
    // failure the field stays empty, and the next refresh while the ranking is open tries again.
    if (!row || std::ssize(names) < row->aiCount + row->raiderCount) {
        Log::error("RankGoldBlackScoreMgr init ai data error");
        return;
    }
    std::vector<int> roles;
    if (const cfbt_battleArea* area = BattleAreaUtils::getCfgById(roleBoard)) {
        roles = GUtils::SplitStringToIntList(area->resRoles, '|');
        const std::vector<int> animated = GUtils::SplitStringToIntList(area->resRolesAnim, '|');
        roles.insert(roles.end(), animated.begin(), animated.end());
    }
    std::vector<std::string> left;
    for (const cf_robotName& name : names) left.push_back(name.name);
    const auto [top, normal] = rangesOf(row->startScores);
    const auto make = [&](int score) {
        auto made = std::make_shared<RankGoldBlackScoreData>();
        made->score = score;
        // Swapping the drawn name to the end and popping it removes it cheaply, so no entry of the
        // name table is used twice across the field and the raiders.
        std::swap(left[MMath::Random(static_cast<int>(left.size()))], left.back());
        made->name = left.back();
        left.pop_back();
        made->role = roles.empty() ? 0 : roles[MMath::Random(static_cast<int>(roles.size()))];
        return made;
    };
    DataCenter::RankGoldBlackScore& module = saved();
    module.AiDatas.Clear(false);
    for (int i = 0; i < row->aiCount; ++i) {
        // With a topCount of 10, rows 0 to 8 draw from the top range. refreshOnceAIData tells top
        // rows by the same index test, so the saved order must not change.
        const auto& range = i < row->topCount - 1 ? top : normal;
        module.AiDatas.Add(make(drawBetween(range.first, range.second)), false);
    }
    module.AiDatas.Save();
    const int own = getSelfScore();
    module.RaiderDatas.Clear(false);
    // refresh comes here only with a score above 0, so the range is at least 0 to 0 and raiders
    // start below the player.
    for (int i = 0; i < row->raiderCount; ++i) module.RaiderDatas.Add(make(drawBetween(0, own - 1)), false);
    module.RaiderDatas.Save();
}

void RankGoldBlackScoreMgr::refresh() {
    if (!isOpen()) {
        if (screens().holdAhead) screens().holdAhead(false);
        return;
    }
    const cf_rankGoldBlackScore& row = *cfg();
    DataCenter::RankGoldBlackScore& module = saved();
    const int64_t now = GTimeUtils::GetLocalTimeStamp();
    if (module.AiDatas.Count() == 0) {
        initAIDatas();
        module.RaiderRefreshTime = now;
        module.LastRefreshTime = now;
    } else {
        if (row.raiderAddCountSeconds > 0) {
            // With a step of 60, 150 elapsed lets 2 more raiders show, and the 30 left over are
            // dropped as the time is set to now. A clock set back gives no growth.
            const int64_t grown = (now - module.RaiderRefreshTime) / row.raiderAddCountSeconds;
            if (grown > 0) {
                module.RaiderShowCount =
                    static_cast<int>(std::min<int64_t>(module.RaiderShowCount + grown, row.raiderCount));
                module.RaiderRefreshTime = now;
            }
        } else {
            Log::error("cf_rankGoldBlackScore has raiderAddCountSeconds {}: no raider joins",
                       row.raiderAddCountSeconds);
        }
        if (row.refreshSeconds > 0) {
            int64_t passes = (now - module.LastRefreshTime) / row.refreshSeconds;
            if (passes > 0) {
                // The larger of the two: a refresh that finds a period passed runs at least `maxRefreshCount`.
                passes = std::max<int64_t>(passes, row.maxRefreshCount);
                module.LastRefreshTime = now;
                for (int64_t pass = 0; pass < passes; ++pass) refreshOnceAIData();
                // The passes change scores only in memory; saving once after the loop covers them
                // all.
                module.AiDatas.Save();
                module.RaiderDatas.Save();
            }
        } else {
            Log::error("cf_rankGoldBlackScore has refreshSeconds {}: the field stands still", row.refreshSeconds);
        }
    }
    // The panel sets IsAutoPop when it opens, so until then each refresh of an open ranking asks
    // for it again. Both hooks may be unset and are tested before use.
    if (!module.IsAutoPop && screens().queuePanel) screens().queuePanel();
    if (screens().holdAhead) screens().holdAhead(true);
}

void RankGoldBlackScoreMgr::refreshOnceAIData() {
    const cf_rankGoldBlackScore* row = cfg();
    DataCenter::RankGoldBlackScore& module = saved();
    if (!row || module.AiDatas.Count() == 0) return;
    for (int i = 0; i < module.AiDatas.Count(); ++i) {
        // The draw is one of the 101 values from 0 to 100, so an addPercent of 50 passes for 51 of
        // them.
        if (MMath::Random(percentDrawTop + 1) <= row->addPercent)
            module.AiDatas[i]->score += getAddScore(i < row->topCount - 1);
    }
    const int own = getSelfScore();
    // A raider that gains is held one point below the player: at 95 with a gain of 10 and the
    // player at 100, it stops at 99.
    for (const auto& raider : module.RaiderDatas) {
        if (MMath::Random(percentDrawTop + 1) <= row->addPercent)
            raider->score = std::min(raider->score + getAddScore(false), own - 1);
    }
}

std::vector<RankGoldBlackScoreData> RankGoldBlackScoreMgr::GetPlayerData(
    RankGoldBlackScoreData& selfData, std::vector<RankGoldBlackScoreData>& raiderData) {
    DataCenter::RankGoldBlackScore& module = saved();
    selfDataTmp->isOwn = true;
    // The same object serves every call, so the rank of an earlier call is cleared; -1 remains
    // when the player is not on the main list.
    selfDataTmp->ranking = -1;
    selfDataTmp->name = DB::Account().GetName();
    selfDataTmp->score = getSelfScore();
    selfDataTmp->role = GlobalData::ROLE_88888;

    // A copy of the saved order, which says who the top opponents are, is what gets sorted.
    datasTmp.assign(module.AiDatas.begin(), module.AiDatas.end());
    sortByScore(datasTmp);
    // The list is sorted by now, so its last row has the lowest score; equalling it is enough to
    // be listed.
    const bool isListed = datasTmp.empty() || selfDataTmp->score >= datasTmp.back()->score;
    if (isListed) {
        datasTmp.push_back(selfDataTmp);
        sortByScore(datasTmp);
    }
    // Equal scores share a rank and no rank is skipped after them: 90, 80, 80, 70 become 1, 2, 2,
    // 3. The rows are shared with the saved module, so the ranks are written there too.
    for (size_t i = 0; i < datasTmp.size(); ++i) {
        const bool sameAsAbove = i > 0 && datasTmp[i]->score == datasTmp[i - 1]->score;
        datasTmp[i]->ranking = i == 0 ? 1 : datasTmp[i - 1]->ranking + (sameAsAbove ? 0 : 1);
    }
    if (isListed) {
        raiderData = {*selfDataTmp};
    } else {
        Rows chasers(module.RaiderDatas.begin(), module.RaiderDatas.end());
        chasers.push_back(selfDataTmp);
        sortByScore(chasers);
        // While the raiders score below the player, the player leads this list, and a
        // RaiderShowCount of 2 keeps the player and the two strongest. The minimum stops resize
        // from adding null rows.
        chasers.resize(std::min<size_t>(chasers.size(), static_cast<size_t>(module.RaiderShowCount) + 1));
        raiderData = copiesOf(chasers);
    }
    selfData = *selfDataTmp;
    return copiesOf(datasTmp);
}
