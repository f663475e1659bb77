#pragma once

#include <memory>
#include <vector>

#include "config/RewardData.h"
#include "data/records/TaskEventData.h"
#include "shell/ui/BasePop.h"

class Button;
class CreatorGetManager;
class Image;
class Slider;
class TaskEventDataItem;
class Text;
struct cfbt_reward;

// The generator quest: its tasks and the generator it pays. A second template shows it as the preview popping up
// at a quest's start; the parts it lacks are optional here.
class CreatorGetPanel : public BasePop {
public:
    // Only keeps the manager; the dialog draws itself when it opens.
    void show(CreatorGetManager* creatorGetManager);
    void refreshPro();
    void gotCall(std::shared_ptr<TaskEventData> eventData);

private:
    Callback<std::shared_ptr<TaskEventData>> claimCall();
    bool canPop() override;
    void setup() override;
    void onDestroy() override;
    void drawRows();
    void getRewardClick();
    void OnChangedTaskEvent(TaskEventName name, const std::string& key, const std::shared_ptr<TaskEventData>& data);

    Ref<Text> FIELD(titleTxt);
    OptionalRef<Text> FIELD(descTxt);
    Ref<Slider> FIELD(pro);
    Ref<Text> FIELD(proTxt);
    Ref<Button> FIELD(getRewardBtn);
    Ref<Node> FIELD(canGetRewardObj);
    OptionalRef<Node> FIELD(getBtnBreatheAnim);
    Ref<Button> FIELD(closeBtn);
    OptionalRef<Button> FIELD(okBtn);
    Ref<Image> FIELD(rewardIcon);
    Ref<Text> FIELD(rewardNum);
    Ref<Button> FIELD(rewardInfoBtn);
    OptionalRef<Node> FIELD(itemContent);
    OptionalRef<TaskEventDataItem> FIELD(item);

    CreatorGetManager* manager = nullptr;
    const cfbt_reward* rewardCfg = nullptr;
    std::vector<RewardData> rewardDatas;
    bool isDrawing = false;
};
