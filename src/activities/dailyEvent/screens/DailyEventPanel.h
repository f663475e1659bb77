#pragma once

#include <memory>
#include <vector>

#include "config/RewardData.h"
#include "data/records/TaskEventData.h"
#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Button;
class DailyEventManager;
class Slider;
class TaskEventDataItem;
class Text;
struct cfbt_reward;

// The tasks of a board's daily event, by progress, and its final reward once all are claimed.
class DailyEventPanel : public BasePop {
public:
    void show(const Ref<DailyEventManager>& eventManager);
    void refreshPro();
    void gotCall(std::shared_ptr<TaskEventData> eventData);

private:
    Callback<std::shared_ptr<TaskEventData>> claimCall();
    bool canPop() override;
    void setup() override;
    void onDestroy() override;
    void draw();
    void getRewardClick();
    void OnChangedTaskEvent(TaskEventName name, const std::string& key, const std::shared_ptr<TaskEventData>& data);

    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(titleTxt);
    Ref<Text> FIELD(timeTxt);
    Ref<Slider> FIELD(pro);
    Ref<Text> FIELD(proTxt);
    Ref<Button> FIELD(getRewardBtn);
    Ref<Node> FIELD(canGetObj);
    OptionalRef<Node> FIELD(getBtnBreatheAnim);
    Ref<Button> FIELD(closeBtn);
    Ref<Node> FIELD(itemContent);
    Ref<TaskEventDataItem> FIELD(item);
    Ref<Image> FIELD(rewardIcon);
    Ref<Text> FIELD(rewardNum);

    Ref<DailyEventManager> manager;
    const cfbt_reward* rewardCfg = nullptr;
    std::vector<RewardData> rewardDatas;
    Tween tw;
    bool isSetUp = false;
    bool isDrawing = false;
};
