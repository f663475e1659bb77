/*
 * Draws the rewards as cells and, on closing, hands the list and the cells' positions to
 * DailyTaskManager to be paid.
 */
#include "activities/tasks/screens/DailyTaskRewardPop.h"

#include "activities/tasks/DailyTaskManager.h"
#include "economy/rewards/RewardUtils.h"
#include "platform/ui/Button.h"

COMPONENT(DailyTaskRewardPop);

void DailyTaskRewardPop::setup() {
    receiveBtn->onClick.add({this, &DailyTaskRewardPop::close});
}

void DailyTaskRewardPop::ShowRewardView(std::vector<RewardData> rewards) {
    rewardDatas = std::move(rewards);
    _itemTrans = RewardUtils::setContentShowItems(content, nullptr, rewardDatas, true);
}

// The rewards fly from their cells, which the closing takes away: their places are taken first.
void DailyTaskRewardPop::close() {
    // A second close during the first would hand over the same rewards again.
    if (isClosing) return;
    std::vector<Vec2> cells;
    for (const Ref<Node>& cell : _itemTrans) {
        if (cell) cells.push_back(cell->worldPosition());
    }
    BasePop::close();
    DailyTaskManager::ins().ReceiveShownRewards(rewardDatas, std::move(cells));
}
