#pragma once

#include <memory>
#include <vector>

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
    // The pictures of the screen, those of its levels' rows hidden in the template too, the period's header and the
    // icons of the levels' rewards, which the tables name, held ready on the atlas's pages at the sizes that the screen
    // draws them for as long as what is returned is kept, so that its first opening does not wait for them: the home
    // screen holds them while the pass runs.
    static std::vector<std::shared_ptr<const void>> holdPictures();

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
