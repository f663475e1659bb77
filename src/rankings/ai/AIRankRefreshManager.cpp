#include "rankings/ai/AIRankRefreshManager.h"

#include <climits>

#include "platform/core/Log.h"

#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/AIRankRefresh.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/MMath.h"

namespace {

const cf_aiRankRefresh* rowOf(int id) {
    const cf_aiRankRefresh* cfg = DataCfg::cf_aiRankRefreshs().find(id);
    if (!cfg) Log::error("cf_aiRankRefreshs no find this id:{}", id);
    return cfg;
}

int clampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The two numbers of a "from|to" cell; both 0 when it has fewer.
std::pair<int, int> pairOf(const std::string& cell, int id, std::string_view field) {
    const std::vector<int> numbers = GUtils::strSplit2Int(cell, '|');
    if (numbers.size() >= 2) return {numbers[0], numbers[1]};
    Log::error("cf_aiRankRefresh {} has no range in {}: \"{}\"", id, field, cell);
    return {0, 0};
}

}  // namespace

int AIRankRefreshManager::draw(int64_t from, int64_t to) const {
    if (to <= from) return clampToInt(to - 1);
    // The spans of the tables are small; a wider one is drawn from its first part.
    const int64_t span = std::min<int64_t>(to - from, INT_MAX);
    const int offset =
        draws.range ? draws.range(0, static_cast<int>(span)) : Random::shared().range(0, static_cast<int>(span));
    return clampToInt(from + offset);
}

void AIRankRefreshManager::initRows(int id, const std::function<std::shared_ptr<AIDataBase>()>& make,
                                    const std::function<void(const std::shared_ptr<AIDataBase>&)>& dataCall) {
    const cf_aiRankRefresh* cfg = rowOf(id);
    if (!cfg) return;
    std::vector<std::string> names;
    for (const cf_robotName& row : DataCfg::cf_robotNames()) names.push_back(row.name);
    if (std::ssize(names) < cfg->aiCount) {
        Log::error("init ai data error, the allNames count: {} but need ai count: {}", names.size(), cfg->aiCount);
        return;
    }
    const auto [s0, s1] = pairOf(cfg->aiStartScores, id, "aiStartScores");
    for (int i = 0; i < cfg->aiCount; ++i) {
        const int score = draw(s0, s1);
        const int picked = draw(0, std::ssize(names));
        std::shared_ptr<AIDataBase> row = make();
        row->name = names[picked];
        row->score = score;
        try {
            dataCall(row);
        } catch (const std::exception& problem) {
            Log::caught(problem);
        }
        names.erase(names.begin() + picked);
    }
}

int AIRankRefreshManager::targetOf(AIRankRefreshType type, const cf_aiRankRefresh& cfg) {
    auto& targets = DB::AIRankRefresh().TargetScores;
    if (!targets.contains(type)) targets.Set(type, cfg.targetScoreBase);
    return targets.at(type);
}

AIRankRefreshManager::Step AIRankRefreshManager::stepFor(const cf_aiRankRefresh& cfg, int playerAddScore) {
    const auto [lo, hi] = pairOf(cfg.aiTimeOnceAddScoreRange, cfg.id, "aiTimeOnceAddScoreRange");
    Step step{lo, hi};
    if (playerAddScore <= 0) return step;
    const std::vector<std::string> entries = GUtils::SplitStringToStringList(cfg.aiPlayerFollowOnceAddScoreRange, '|');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<int> entry = GUtils::strSplit2Int(entries[i], ',');
        if (entry.size() < 3) {
            Log::error("err info: {}", cfg.aiPlayerFollowOnceAddScoreRange);
            continue;
        }
        if (entry[0] >= playerAddScore || i + 1 == entries.size()) return {entry[1], entry[2]};
    }
    return step;
}

bool AIRankRefreshManager::refreshRows(AIRankRefreshType type, int id, int playerScore, std::vector<AIDataBase*>& rows,
                                       int64_t hours, int playerAddScore) {
    const cf_aiRankRefresh* cfg = rowOf(id);
    if (!cfg) return false;
    int64_t cycles = 1;
    if (playerAddScore < 1) {
        if (hours < 1) return false;
        int hoursPerCycle = cfg->aiRefreshTime;
        if (hoursPerCycle < 1) {
            Log::error("cf_aiRankRefresh {} has aiRefreshTime {}: one hour is used", id, hoursPerCycle);
            hoursPerCycle = 1;
        }
        cycles = hours / hoursPerCycle;
    }
    cycles = std::clamp<int64_t>(cycles, 0, std::max(0, cfg->aiRefreshTimeCountMax));
    const int target = targetOf(type, *cfg);
    const Step step = stepFor(*cfg, playerAddScore);
    const auto byScore = [](const AIDataBase* a, const AIDataBase* b) { return a->score > b->score; };
    std::ranges::stable_sort(rows, byScore);
    if (playerScore < target) {
        chase(*cfg, playerScore, rows, static_cast<int>(cycles), step);
    } else {
        follow(*cfg, playerScore, target, rows, static_cast<int>(cycles), step);
    }
    return true;
}

// Those at or above the player stay within `aiBeyondMaxScore` of the player; those below move while the player is
// near the top.
void AIRankRefreshManager::chase(const cf_aiRankRefresh& cfg, int playerScore, std::vector<AIDataBase*>& rows,
                                 int cycles, Step step) const {
    const auto byScore = [](const AIDataBase* a, const AIDataBase* b) { return a->score > b->score; };
    const int64_t ceiling = int64_t{playerScore} + cfg.aiBeyondMaxScore;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        std::ranges::stable_sort(rows, byScore);
        const int64_t gap = int64_t{rows.front()->score} - playerScore;
        int place = 1;
        for (size_t i = 0; i < rows.size(); ++i) {
            int& score = rows[i]->score;
            if (score >= playerScore) {
                ++place;
                if (gap < cfg.aiBeyondMaxScore && percentPasses(cfg.aiHigherAddScorePercent)) {
                    score = draw(int64_t{score} + step.lo, std::min(int64_t{score} + step.hi, ceiling) + 1);
                }
            } else if (place < cfg.playerMidRank) {
                const bool isAlone = place == 1 || i + 1 == rows.size();
                if (percentPasses(isAlone ? cfg.aiLowerAddScorePercent3 : cfg.aiLowerAddScorePercent2)) {
                    score = draw(int64_t{score} + step.lo, int64_t{score} + step.hi + 1);
                }
            }
        }
    }
}

// Those below the player close in. While the player leads they stay within a margin of the player, ahead of the
// player while the player is not yet far past the target, behind once the player is; the first few are set to it.
void AIRankRefreshManager::follow(const cf_aiRankRefresh& cfg, int playerScore, int target,
                                  std::vector<AIDataBase*>& rows, int cycles, Step step) const {
    const std::vector<int> counts = GUtils::strSplit2Int(cfg.aiFollowFirstCounts, '|');
    int leaders = 0;
    if (counts.empty()) {
        Log::error("cf_aiRankRefresh {} has no aiFollowFirstCounts", cfg.id);
    } else {
        const int size = static_cast<int>(counts.size());
        leaders = counts[draws.pick ? draws.pick(size) : MMath::mRandom().range(0, size)];
    }
    const float limit = cfg.playerUnsafeScoreRate * static_cast<float>(target);
    const bool staysAhead = limit >= static_cast<float>(playerScore);
    const int64_t margin = staysAhead ? cfg.aiBeyondFirstScoreMax : -int64_t{cfg.aiBeyondFirstScoreMax};
    const auto byScore = [](const AIDataBase* a, const AIDataBase* b) { return a->score > b->score; };
    for (int cycle = 0; cycle < cycles; ++cycle) {
        std::ranges::stable_sort(rows, byScore);
        const int top = rows.front()->score;
        for (size_t j = 0; j < rows.size(); ++j) {
            int& score = rows[j]->score;
            if (score >= playerScore || !percentPasses(cfg.aiLowerAddScorePercent)) continue;
            int64_t cap = 0;
            if (top > playerScore) {
                cap = std::min(int64_t{score} + step.hi, int64_t{playerScore} + cfg.aiBeyondMaxScore);
            } else if (std::cmp_less(j, leaders)) {
                cap = int64_t{playerScore} + margin;
            } else {
                cap = std::min(int64_t{score} + step.hi, int64_t{playerScore} + margin);
            }
            if (cap > score) score = draw(int64_t{score} + step.lo, cap + 1);
        }
    }
}

void AIRankRefreshManager::RefreshTargetScore(AIRankRefreshType type, int id, int playerScore, bool playerIsFirst) {
    const cf_aiRankRefresh* cfg = rowOf(id);
    if (!cfg) return;
    const int old = targetOf(type, *cfg);
    const std::vector<float>& rates = playerIsFirst ? cfg->targetScoreFirstAddRates : cfg->targetScoreOtherAddRates;
    if (rates.size() < 2) {
        Log::error("cf_aiRankRefresh {} has fewer than two target rates: the target stays {}", id, old);
        return;
    }
    const auto scaled = [&](float rate) {
        return static_cast<int64_t>(static_cast<double>(rate * static_cast<float>(playerScore)));
    };
    int next = draw(scaled(rates[0]), scaled(rates[1]) + 1);
    if (playerIsFirst) next = std::max(next, old);
    DB::AIRankRefresh().TargetScores.Set(type, next);
}
