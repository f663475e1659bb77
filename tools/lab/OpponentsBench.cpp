#include "lab/OpponentsBench.h"

#include <chrono>
#include <map>

#include "board/live/GBattle.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/rankings/CollectRankingActivity.h"
#include "data/modules/rankings/RankGoldBlackScore.h"
#include "data/modules/rankings/StarRankingActivity.h"
#include "data/modules/rankings/Tower.h"
#include "lab/Isolated.h"
#include "lab/play/HeadlessGame.h"
#include "lab/play/Player.h"
#include "platform/core/DateTime.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/goldBlack/RankGoldBlackScoreMgr.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "rankings/tower/TowerManager.h"
#include "shell/ui/GUIManager.h"

namespace {

// Every race is open from this level on.
constexpr int everyRaceLevel = 30;
constexpr double monthSeconds = 30.0 * 24 * 3600;
constexpr int collectScore = 27;
constexpr int starOrders = 34;
constexpr int towerFloors = 3;

double millisecondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A player in every race at once, away for a month, and then the first look at each: the ribbon
// race's and the order race's periods have ended by then, so their opponents take their last steps and the end is
// handled; the gold-black field has no periods and catches up on every hour.
std::string oneRun() {
    HeadlessGame game;
    Player player{game};
    game.startBare();
    player.startSeasoned(everyRaceLevel);
    // On every clock, the server's too: the travel board of the ribbon race is open that day.
    game.clock.advance(static_cast<double>(DateTime(2026, 1, 3, 12, 0, 0).stamp() - game.clock.utcSeconds()));
    game.wait(0.2);
    GUIManager::removeMoreAutoPopLayer(0);
    DB::BattleArea().HasJoinBattles.AddOnce(BattleType::battleCopy11);
    // Scores at which the opponents ahead still chase the player, so that the month moves them.
    CollectRankingActivityMgr::ins().RefreshData();
    CollectRankingActivityMgr::ins().SetCollectedCount(collectScore);
    StarRankingActivityMgr::ins().RefreshData();
    DB::StarRankingActivity().SumFinishOrder = starOrders;
    TowerManager::ins().GetActivityState();
    TowerManager::activityData()->score = towerFloors;
    TowerManager::ins().save();
    DB::Battle().addGoldBlackScore(BattleType::battleCopy21, 6001, 60);
    RankGoldBlackScoreMgr::ins().refresh();
    game.wait(0.5);
    GUIManager::removeMoreAutoPopLayer(0);

    const auto sumOf = [](const auto& list) {
        int64_t sum = 0;
        for (const auto& row : list) sum += row->score;
        return sum;
    };
    const auto scores = [&] {
        return std::map<std::string, int64_t>{{"collect", sumOf(DB::CollectRankingActivity().AiDatas)},
                                              {"star", sumOf(DB::StarRankingActivity().AiDatas)},
                                              {"tower", sumOf(DB::Tower().AiData)},
                                              {"gold_black", sumOf(DB::RankGoldBlackScore().AiDatas)}};
    };
    const auto before = scores();
    game.moveClock(monthSeconds);
    std::string answer;
    const auto time = [&](const char* race, const auto& work) {
        answer += fmt::format("{}={} ", race, millisecondsOf(work));
    };
    time("collect", [] { CollectRankingActivityMgr::ins().RefreshData(); });
    time("star", [] { StarRankingActivityMgr::ins().RefreshData(); });
    time("tower", [] { TowerManager::ins().GetActivityState(); });
    time("gold_black", [] { RankGoldBlackScoreMgr::ins().refresh(); });
    // A refresh that moved nobody has measured nothing; an empty field is caught here too.
    for (const auto& [race, sum] : scores()) {
        if (sum == before.at(race))
            throw std::runtime_error("the month moved none of the " + race + " race's opponents");
    }
    return answer;
}

}  // namespace

std::string measureOpponents(int runs) {
    std::map<std::string, std::vector<double>> samples;
    for (const auto& answer : runIsolated(runs, 1, [](size_t) { return oneRun(); })) {
        if (!answer) throw std::runtime_error("a run of the opponents' refresh failed");
        for (const auto& pair : strings::split(*answer, ' ')) {
            const size_t equals = pair.find('=');
            if (equals != std::string::npos)
                samples[pair.substr(0, equals)].push_back(strings::toFloat(pair.substr(equals + 1)));
        }
    }
    std::string lines;
    double largest = 0;
    for (auto& [race, times] : samples) {
        std::ranges::sort(times);
        const double median = times.at(times.size() / 2);
        largest = std::max(largest, median);
        lines += fmt::format("opponents_refresh_ms.{}={:.3f}\n", race, median);
    }
    return lines + fmt::format("opponents_refresh_max_ms={:.3f}\n", largest);
}
