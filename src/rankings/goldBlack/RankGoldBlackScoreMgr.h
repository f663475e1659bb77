#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/records/RankingRecords.h"
#include "framework/singleton/GSingleton.h"

struct cf_rankGoldBlackScore;

// The standing list of gold-black scores. A fixed field of simulated collectors climbs over time, and raiders stay
// just below the player, one more of them showing at a time, while the player is not yet on the list.
class RankGoldBlackScoreMgr : public GSingleton<RankGoldBlackScoreMgr> {
public:
    using Rows = std::vector<std::shared_ptr<RankGoldBlackScoreData>>;

    void setup() override;

    // The first row of the table. Null when it is empty.
    const cf_rankGoldBlackScore* cfg() const;
    int getSelfScore() const;
    bool isOpen() const;
    // Creates or moves the field as the clock says, and pops the list the first time.
    void refresh();
    // The main list, and in `raiderData` the player with the raiders shown, or the player alone when on the main list.
    // Both are copies for screens to keep.
    std::vector<RankGoldBlackScoreData> GetPlayerData(RankGoldBlackScoreData& selfData,
                                                      std::vector<RankGoldBlackScoreData>& raiderData);
    int getAddScore(bool isTop) const;
    void initAIDatas();
    void refreshOnceAIData();

    // What the ranking asks to show; its screens fill these in as the game starts.
    struct Screens {
        // The list, once, among the automatic pops.
        std::function<void()> queuePanel;
        // Whether the list is open, each time the pops are looked at: while it is, it may pop at any moment, and what
        // it shows is held ready.
        std::function<void(bool isOpen)> holdAhead;
    };
    static Screens& screens();

private:
    std::pair<int, int> addScoresTop{0, 0};
    std::pair<int, int> addScoresNormal{0, 0};
    std::shared_ptr<RankGoldBlackScoreData> selfDataTmp = std::make_shared<RankGoldBlackScoreData>();
    Rows datasTmp;
};
