#pragma once

#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Button;
class GoldPassPayPop;
class GoldPassPanel;
class Image;
class Text;

// The gold pass: its countdown, how to earn points, the levels with their rewards, and the way to buy it.
class PassPop : public BasePop {
public:
    void close() override;
    void onDestroy() override;

    void refreshItems();
    Ref<GoldPassPanel> panel() const { return goldPassPanel; }

protected:
    bool canPop() override;

private:
    void setup() override;
    void BuyPass();
    void BuyPassSuccess();

    Ref<Text> FIELD(expDescTxt);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(buyButton);
    Ref<GoldPassPanel> FIELD(goldPassPanel);
    Ref<Text> FIELD(timeTxt);
    Ref<Image> FIELD(topBg);

    Tween twTime;
    Ref<GoldPassPayPop> payPanel;
    int _topHnad = -1;
};
