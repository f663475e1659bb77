#pragma once

#include <string>

#include "platform/core/Fields.h"

// The rankings whose opponents steer toward a target score.
NAMED_ENUM(AIRankRefreshType, CollectRanking = 0, TowerRanking = 1);
// Which orders count in the weekly order ranking.
NAMED_ENUM(StarRankingType, NormalOrder = 0, SpecailOrder = 1);
// A row of a ranking list, or the line that marks promotion or demotion.
NAMED_ENUM(CollectRankingDataType, Normal = 0, UpSign = 1, DownSign = 2);
NAMED_ENUM(StarRankingDataType, Normal = 0, UpSign = 1, DownSign = 2);

// One row of a ranking: an opponent or the player.
struct AIDataBase {
    std::string FIELD(name);
    int FIELD(score);
    // The row's place in the list, from 1.
    int FIELD(_rankIndex);
    bool FIELD(isOwn);
    // Equal scores share a rank; -1 until ranked.
    int FIELD(ranking);
};

struct CollectRankingData : AIDataBase {
    bool FIELD(selfIsLastRank);
    CollectRankingDataType FIELD(dataType);
};

// One row of the weekly order ranking.
struct StarRankingData {
    bool FIELD(isOwn);
    int FIELD(ranking);
    std::string FIELD(name);
    int FIELD(score);
    // The league.
    int FIELD(level);
    bool FIELD(selfIsLastRank);
    StarRankingDataType FIELD(dataType);
};

// One row of the gold-black ranking.
struct RankGoldBlackScoreData {
    std::string FIELD(name);
    int FIELD(score);
    // The customer whose picture it shows.
    int FIELD(role);
    bool FIELD(isOwn);
    int FIELD(ranking);
};
