#pragma once

#include <vector>

#include "data/records/RankingRecords.h"
#include "rankings/screens/RankSidePanel.h"

class StarRankingActivityItem;
class Text;

// The notice on the board after an order lifts the player's place: the player's row moves up past the cook overtaken.
class StarRankingActivitySidePanel : public RankSidePanel {
public:
    void show(const std::vector<StarRankingData>& datas, const StarRankingData& selfData);

private:
    Ref<Text> FIELD(titleTxt);
    std::vector<Ref<StarRankingActivityItem>> FIELD(items);
};
