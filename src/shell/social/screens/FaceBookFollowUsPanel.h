#pragma once

#include <vector>

#include "config/RewardData.h"
#include "platform/ui/Button.h"
#include "shell/ui/BasePop.h"

// Invites the player to the game's social page, and pays the reward on the way back.
class FaceBookFollowUsPanel : public BasePop {
public:
    void onAppFocus(bool focused) override;

private:
    void setup() override;
    void OnFollowUsClick();

    Ref<Button> FIELD(_closeButton);
    Ref<Button> FIELD(_laterButton);
    Ref<Button> FIELD(_followUsButton);
    Ref<Node> FIELD(_itemContent);
    Ref<Node> FIELD(_itemCell);

    std::vector<RewardData> _rewardDatas;
    // The page was opened from this dialog.
    bool _isClick = false;
};

// The home screen's way to that dialog, until the reward is taken.
class FaceBookButton : public Component {
public:
    void onCreate() override;
    void onDestroy() override;

private:
    void Refresh();
    void OnFaceBookClick();

    Ref<Button> FIELD(_faceBookButton);
};
