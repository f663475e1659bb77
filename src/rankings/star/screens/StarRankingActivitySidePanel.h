#pragma once

#include <vector>

#include "data/records/RankingRecords.h"
#include "platform/core/Routine.h"
#include "platform/scene/Node.h"

class StarRankingActivityItem;
class Text;

// The notice on the board after an order lifts the player's place: the player's row moves up past the cook overtaken.
class StarRankingActivitySidePanel : public Component {
public:
    void show(const std::vector<StarRankingData>& datas, const StarRankingData& selfData);

private:
    Routine climb(Ref<Node> own, Ref<Node> passed);

    Ref<Text> FIELD(titleTxt);
    std::vector<Ref<StarRankingActivityItem>> FIELD(items);
};
