#pragma once

#include <vector>

#include "data/records/RankingRecords.h"
#include "platform/core/Routine.h"
#include "platform/scene/Node.h"

class CollectRankingActivityItem;
class Text;

// The notice on the board after a climb: the player's row moves up past the opponent just overtaken.
class CollectRankingActivitySidePanel : public Component {
public:
    void Show(const std::vector<CollectRankingData>& datas, const CollectRankingData& selfData);

private:
    Routine climb(Ref<Node> own, Ref<Node> passed);

    Ref<Text> FIELD(titleTxt);
    std::vector<Ref<CollectRankingActivityItem>> FIELD(items);
};
