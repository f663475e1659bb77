#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "platform/core/Callback.h"
#include "platform/scene/Component.h"

class Button;
class Image;
class Slider;
class Text;
struct TaskEventData;
struct cf_taskEvent;
struct cfbt_reward;

// One task of a daily event or of the generator quest: its goal, progress and reward, and the button that claims it.
// The owner claims the task in the callback, which gets the record: its rule books the claim and pays the reward.
class TaskEventDataItem : public Component {
public:
    using GotCall = Callback<std::shared_ptr<TaskEventData>>;

    void show(std::shared_ptr<TaskEventData> data, GotCall gotCall);

private:
    void onCreate() override;
    void getRewardClick();
    void setGotState();

    OptionalRef<Text> FIELD(titleTxt);
    OptionalRef<Slider> FIELD(progressSlider);
    OptionalRef<Text> FIELD(progressTxt);
    Ref<Image> FIELD(needProductIcon);
    Ref<Node> FIELD(rewardObj);
    Ref<Image> FIELD(rewardIcon);
    Ref<Text> FIELD(rewardNum);
    Ref<Button> FIELD(rewardInfoBtn);
    Ref<Button> FIELD(getRewardBtn);
    OptionalRef<Node> FIELD(getBtnBreatheAnim);
    Ref<Node> FIELD(canGetRewardTag);
    Ref<Node> FIELD(gotRewardTag);
    OptionalRef<Node> FIELD(testFinishBtn);
    // A kind icon for goals that are not items.
    bool FIELD(isSetTaskTypeIcon, true);
    // The title carries the progress, and a claimed task has no button.
    bool FIELD(isGotHideGetRewardBtn);

    bool hasReward = false;
    bool canGetReward = false;
    bool gotReward = false;
    std::shared_ptr<TaskEventData> data;
    const cf_taskEvent* cfg = nullptr;
    const cfbt_reward* rewardCfg = nullptr;
    GotCall gotCall;
};
