#pragma once

#include <vector>

#include "data/records/RankingRecords.h"
#include "rankings/screens/RankSidePanel.h"

class CollectRankingActivityItem;
class Text;

// The notice on the board after a climb: the player's row moves up past the opponent just overtaken.
class CollectRankingActivitySidePanel : public RankSidePanel {
public:
    void Show(const std::vector<CollectRankingData>& datas, const CollectRankingData& selfData);

private:
    Ref<Text> FIELD(titleTxt);
    std::vector<Ref<CollectRankingActivityItem>> FIELD(items);
};
