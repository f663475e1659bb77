#pragma once

#include "platform/core/Callback.h"
#include "platform/scene/Component.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class ScrollView;
class Text;
class Toggle;
struct cfbt_reward;

// A task's tab: locked, in progress, completed or claimed, and linked to the task before it.
class DailyTaskItem : public Component {
public:
    void Init(int taskIndex, Callback<int> selectedCallback);
    void UpdateStateInfo();

private:
    void onCreate() override;
    void start() override;
    void onDestroy() override;
    void OnClickSelectedToggle(bool isOn);
    void OnReceiveReward(int taskIndex, int currentShowIndex);

    Ref<Toggle> FIELD(_selectedToggle);
    Ref<Node> FIELD(_receivedObj);
    Ref<Node> FIELD(_completedObj);
    Ref<Node> FIELD(_lockedObj);
    Ref<Node> FIELD(_unlockedObj);
    Ref<Node> FIELD(_imageBar);
    Ref<Text> FIELD(_textLockedIndex);
    Ref<Text> FIELD(_textUnlockedIndex);
    Ref<Text> FIELD(_textCompletedIndex);

    int _taskIndex = 0;
    Callback<int> _selectedCallback;
};

// The tab of the final reward, after the last task's.
class DailyTaskFinalReward : public Component {
public:
    void Init(const cfbt_reward& rewardConfig, int index, Callback<int> selectedCallback);
    void UpdateState();

private:
    void onCreate() override;
    void onDestroy() override;
    void OnClickSelectedToggle(bool isOn);
    void OnReceiveReward(int taskIndex, int currentShowIndex);

    Ref<Node> FIELD(_imageBar);
    Ref<Image> FIELD(_imageRewardIcon);
    Ref<Node> FIELD(_imageReceived);
    Ref<Toggle> FIELD(_selectedToggle);
    Ref<Node> FIELD(_light);

    const cfbt_reward* _rewardConfig = nullptr;
    int _taskIndex = 0;
    Callback<int> _selectedCallback;
};

// The day's order tasks as a row of tabs, with the selected one's progress, reward and claim below.
class DailyTaskDialog : public BasePop {
public:
    void OnSelectedItem(int taskIndex);

private:
    void onCreate() override;
    void setup() override;
    void InitItems();
    void UpdateCurrentTaskInfo();
    void OnClickButtonReceive();
    bool isFinalSelected() const;
    Routine SetCurrentPosition(int taskIndex);

    Ref<Node> FIELD(_itemParent);
    Ref<DailyTaskItem> FIELD(_itemCell);
    Ref<DailyTaskFinalReward> FIELD(_itemFinalReward);
    Ref<Button> FIELD(_buttonReceive);
    Ref<Button> FIELD(_buttonCantReceive);
    Ref<Button> FIELD(_closeButton);
    Ref<Text> FIELD(_textDayIndex);
    Ref<Text> FIELD(_textDesc);
    Ref<Text> FIELD(_textTaskCount);
    Ref<Text> FIELD(_textRewardCount);
    Ref<Image> FIELD(_imageTaskIcon);
    Ref<Image> FIELD(_imageRewardIcon);
    Ref<ScrollView> FIELD(_scrollbar);

    int _currentSelectedTaskIndex = 0;
    int _itemsCount = 0;
    // The final reward's tab, which exists only with its row.
    int _finalIndex = 0;
};
