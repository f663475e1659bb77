#include "rankings/collect/screens/CollectRankingActivitySidePanel.h"

#include "platform/animation/Tween.h"
#include "rankings/collect/screens/CollectRankingActivityItem.h"

COMPONENT(CollectRankingActivitySidePanel);

namespace {

constexpr int slotCount = 3;
constexpr float firstPause = 0.6f;
constexpr float liftBy = 20;
constexpr float liftSeconds = 0.2f;
constexpr float dropBy = 75;
constexpr float dropSeconds = 0.5f;
constexpr float thirdPause = 0.3f;
constexpr float riseBy = 55;
constexpr float riseSeconds = 0.5f;

// The first row of that rank; a row with no name when the standings have none.
CollectRankingData rowOfRank(const std::vector<CollectRankingData>& datas, int rank) {
    for (const CollectRankingData& row : datas) {
        if (row.ranking == rank) return row;
    }
    CollectRankingData none;
    none.ranking = rank;
    return none;
}

}  // namespace

void CollectRankingActivitySidePanel::Show(const std::vector<CollectRankingData>& datas,
                                           const CollectRankingData& selfData) {
    if (std::ssize(items) < slotCount) return;
    const int rank = selfData.ranking;
    const bool isFirst = rank <= 1;
    const std::array<CollectRankingData, slotCount> slots =
        isFirst ? std::array{rowOfRank(datas, 2), selfData, rowOfRank(datas, 3)}
                : std::array{rowOfRank(datas, rank - 1), rowOfRank(datas, rank + 1), selfData};
    for (int i = 0; i < slotCount; ++i) {
        items[i]->Init(slots[i], false);
        items[i]->node()->setActive(!slots[i].name.empty() || slots[i].isOwn);
    }
    const int ownSlot = isFirst ? 1 : 2;
    const int passedSlot = isFirst ? 0 : 1;
    startRoutine(climb(items[ownSlot]->node(), items[passedSlot]->node()));
}

Routine CollectRankingActivitySidePanel::climb(Ref<Node> own, Ref<Node> passed) {
    co_await seconds(firstPause);
    tween::moveLocalY(own, own->localPosition().y + liftBy, liftSeconds);
    co_await seconds(liftSeconds);
    tween::moveLocalY(passed, passed->localPosition().y - dropBy, dropSeconds).ease(Ease::OutBack);
    co_await seconds(thirdPause);
    tween::moveLocalY(own, own->localPosition().y + riseBy, riseSeconds).ease(Ease::OutBack);
}
