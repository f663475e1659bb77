#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/RankingRecords.h"
#include "framework/singleton/GSingleton.h"

struct cf_aiRankRefresh;

// Moves the simulated opponents of a race. While the player is below the race's target score they chase: those
// ahead stay within reach and those behind catch up while the player ranks high. From the target on they follow:
// those behind close in, and may pass the player by a margin. It keeps no state but the saved target scores; the
// caller owns its list of opponents and saves it after each call.
class AIRankRefreshManager : public GSingleton<AIRankRefreshManager> {
public:
    // Where the draws come from: the game's shared generator unless a test sets another.
    struct Draws {
        // From `from` up to but not including `to`, with `to` above `from`.
        std::function<int(int from, int to)> range;
        // An index below `size`, for the one pick among the follow counts.
        std::function<int(int size)> pick;
    };

    void setup() override {}

    // Makes the field of `aiCount` opponents, no two alike in name, each with its first score; `dataCall` receives
    // every new row, sets what the ranking adds to it and stores it.
    template <class T>
    void InitAIData(int id, const std::function<void(std::shared_ptr<T>)>& dataCall) {
        initRows(
            id, [&] { return std::make_shared<T>(); },
            [&](const std::shared_ptr<AIDataBase>& row) { dataCall(std::static_pointer_cast<T>(row)); });
    }

    // Moves the opponents' scores in place and leaves them sorted, highest first. Driven by time, `hours` are the whole
    // hours since the last refresh and `playerAddScore` is 0; driven by a gain, `playerAddScore` is what the player
    // has just scored, already in `playerScore`, and one cycle runs. False when no row was touched, as before a whole
    // hour has passed, so that there is nothing new to save.
    template <class T>
    bool RefreshAIScores(AIRankRefreshType type, int id, int playerScore, std::vector<std::shared_ptr<T>>& aiDatas,
                         int64_t hours, int playerAddScore) {
        if (aiDatas.empty()) return false;
        std::vector<AIDataBase*> rows;
        rows.reserve(aiDatas.size());
        for (const auto& row : aiDatas) rows.push_back(row.get());
        if (!refreshRows(type, id, playerScore, rows, hours, playerAddScore)) return false;
        sortByScore(aiDatas);
        return true;
    }

    // Draws the next target score from the player's final one. A winner's target never falls.
    void RefreshTargetScore(AIRankRefreshType type, int id, int playerScore, bool playerIsFirst);

    // The draw of the engine: from `from` up to but not including `to`. When the bounds meet or cross, as when a
    // cap falls inside a step, it gives `to` - 1, so that a cap is never passed.
    int draw(int64_t from, int64_t to) const;
    // Passes when a draw from 0 to 99 is at most `percent`: 0 % still passes 1 time in 100.
    bool percentPasses(int percent) const { return draw(0, 100) <= percent; }

    void useDraws(Draws draws) { this->draws = std::move(draws); }

    // Highest score first. Equal scores keep their order, so that rows do not trade places between two queries.
    template <class T>
    static void sortByScore(std::vector<std::shared_ptr<T>>& rows) {
        std::ranges::stable_sort(rows, [](const auto& a, const auto& b) { return a->score > b->score; });
    }

private:
    struct Step {
        int lo = 0;
        int hi = 0;
    };

    void initRows(int id, const std::function<std::shared_ptr<AIDataBase>()>& make,
                  const std::function<void(const std::shared_ptr<AIDataBase>&)>& dataCall);
    // False when nothing was done, not even the sort.
    bool refreshRows(AIRankRefreshType type, int id, int playerScore, std::vector<AIDataBase*>& rows, int64_t hours,
                     int playerAddScore);
    void chase(const cf_aiRankRefresh& cfg, int playerScore, std::vector<AIDataBase*>& rows, int cycles,
               Step step) const;
    void follow(const cf_aiRankRefresh& cfg, int playerScore, int target, std::vector<AIDataBase*>& rows, int cycles,
                Step step) const;
    static Step stepFor(const cf_aiRankRefresh& cfg, int playerAddScore);
    static int targetOf(AIRankRefreshType type, const cf_aiRankRefresh& cfg);

    Draws draws;
};

// Places the player among a race's opponents.
class AIRankRefreshUtils {
public:
    // A new list of the opponents and a new row for the player, highest first, with scores capped at `maxScore`, dense
    // ranks from 1 and positions from 1. The opponents' rows are shared, so their ranks are written into them too.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetPlayerData(const std::vector<std::shared_ptr<T>>& originalDatas,
                                                         const std::string& userName, int userScore,
                                                         std::shared_ptr<T>& selfData, int maxScore) {
        std::vector<std::shared_ptr<T>> rows = originalDatas;
        selfData = std::make_shared<T>();
        selfData->isOwn = true;
        selfData->ranking = -1;
        selfData->name = userName;
        selfData->score = userScore;
        rows.push_back(selfData);
        AIRankRefreshManager::sortByScore(rows);
        for (auto& row : rows) row->score = std::min(row->score, maxScore);
        rank(rows);
        return rows;
    }

    // Dense ranks and positions over a list sorted highest first: equal scores share a rank.
    template <class T>
    static void rank(std::vector<std::shared_ptr<T>>& rows) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool sameAsAbove = i > 0 && rows[i]->score == rows[i - 1]->score;
            rows[i]->ranking = i == 0 ? 1 : rows[i - 1]->ranking + (sameAsAbove ? 0 : 1);
            rows[i]->_rankIndex = static_cast<int>(i) + 1;
        }
    }
};
