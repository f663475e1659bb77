#pragma once

#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;

// What a rank band or a stage gives: the generator of its first reward, and what that generator makes.
class CollectRankingActivityRewardTip : public BasePop {
public:
    void Show(int rewardId);

private:
    void setup() override;
    void fill();

    Ref<Button> FIELD(closeBtn);
    Ref<Image> FIELD(imageGift);
    Ref<Text> FIELD(titleTxt);
    Ref<Text> FIELD(descTxt);
    Ref<Node> FIELD(rewardContent);
    Ref<Node> FIELD(item);

    int rewardId = 0;
    bool isShown = false;
    bool isSetUp = false;
};
