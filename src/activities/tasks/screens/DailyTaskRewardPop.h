#pragma once

#include <vector>

#include "config/RewardData.h"
#include "shell/ui/BasePop.h"

class Button;

// Shows rewards of the daily tasks, which the tasks' rule pays as it closes; they fly off from their cells.
class DailyTaskRewardPop : public BasePop {
public:
    void ShowRewardView(std::vector<RewardData> rewards);
    void close() override;

private:
    void setup() override;

    Ref<Button> FIELD(receiveBtn);
    Ref<Node> FIELD(content);

    std::vector<RewardData> rewardDatas;
    std::vector<Ref<Node>> _itemTrans;
};
