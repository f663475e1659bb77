#pragma once

#include "platform/scene/Component.h"

class Button;
class Image;
class MyButtonLongPress;
class Text;
struct RewardData;
struct cfbt_pass;

// One level of the gold pass: its free and its paid reward, their claim buttons and tips, and on the next level
// the way to buy it with gems.
class PassItem : public Component {
public:
    void Init(const cfbt_pass& cfg, int index);
    void SetView();

    void onDestroy() override;

private:
    void SetReceiveView();
    void SetUnlockLine();
    void SetFreeRewardIcon();
    void SetPaidRewardIcon();
    static void SetShowRewardCount(const RewardData& reward, const Ref<Text>& num, const OptionalRef<Text>& tip);
    void wireButtons();
    void onUnlockClick(int gemCost);
    void OpenUnLockAnimation();
    void showTip(const char* key);

    Ref<Image> FIELD(freeRewardIcon);
    Ref<Image> FIELD(paidRewardIcon);
    Ref<Text> FIELD(freeRewardNum);
    Ref<Text> FIELD(paidRewardNum);
    OptionalRef<Text> FIELD(_textFreeRewardTip);
    OptionalRef<Text> FIELD(_textPaidRewardTip);
    Ref<Node> FIELD(freeSignObj);
    Ref<Node> FIELD(paidSignObj);
    Ref<Button> FIELD(freeReceiveBtn);
    Ref<Button> FIELD(paidReceiveBtn);
    Ref<MyButtonLongPress> FIELD(freeBox);
    Ref<MyButtonLongPress> FIELD(paidBox);
    Ref<Node> FIELD(isUnlockSign2);
    Ref<Image> FIELD(_fillImage);
    Ref<Text> FIELD(_locktext);
    Ref<Text> FIELD(_Unlocktext);
    Ref<Node> FIELD(lockAnim);
    Ref<Node> FIELD(lineAni);
    Ref<Node> FIELD(_tipsTransform);

    const cfbt_pass* cfg = nullptr;
    int index = 0;
    bool once = false;
    bool listening = false;
};
