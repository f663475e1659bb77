#include "activities/tasks/screens/DailyTaskRewardPop.h"

#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardFly.h"
#include "platform/ui/Button.h"

COMPONENT(DailyTaskRewardPop);

void DailyTaskRewardPop::setup() {
    receiveBtn->onClick.add({this, &DailyTaskRewardPop::close});
}

void DailyTaskRewardPop::ShowRewardView(std::vector<RewardData> rewards) {
    rewardDatas = std::move(rewards);
    _itemTrans = RewardUtils::setContentShowItems(content, nullptr, rewardDatas, true);
}

void DailyTaskRewardPop::close() {
    if (isClosing) return;
    BasePop::close();
    RewardFly::AllRewardFly(_itemTrans, "DayTask", rewardDatas);
}
