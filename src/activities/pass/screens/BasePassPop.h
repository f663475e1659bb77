#pragma once

#include "activities/pass/BasePass.h"
#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class RecyclingList;
class Text;

// The screen of a level pass: its level and progress, how to earn points, its countdown, and a row for each level
// with a free and a paid reward.
class BasePassPop : public BasePop {
public:
    // Before the screen sets itself up.
    void show(BasePass& shown, const BasePass::Levels& levels);
    // Draws the list and the header again.
    void Refresh(BattlePassType type);
    // Moves the header's bar after a level has been bought.
    void OnBuyLevel(int level);
    Ref<BasePass> shownPass() const { return pass; }
    // The pictures of the screen, those of its rows hidden in the template too, the picture of its header and the icons
    // of the pass's rewards, which the tables name, held ready on the atlas's pages at the sizes that the screen draws
    // them for as long as what is returned is kept, so that its first opening does not wait for them: the pass's button
    // on the home screen holds them while the pass runs.
    static std::vector<std::shared_ptr<const void>> holdPictures(const BasePass& shown, std::string_view screen);

    void onDestroy() override;

protected:
    void setup() override;
    virtual void OnBuyClick() = 0;
    virtual bool raisesTopBar() const { return false; }

    Ref<Image> FIELD(bg);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(buyBtn);
    Ref<Text> FIELD(levelTxt);
    Ref<Text> FIELD(titleTxt);
    Ref<Text> FIELD(expDescTxt);
    Ref<Text> FIELD(timeTxt);
    Ref<Image> FIELD(expPro);
    Ref<RecyclingList> FIELD(scroll);

    Ref<BasePass> pass;
    BasePass::Levels cfgs;

private:
    void scrollInit();
    float glideWait() const;
    void refresh(bool isBuyLevel);
    void onPassBuy(BattlePassType type) { Refresh(type); }
    void onTimeOut();

    Tween tw;
    Tween twTime;
    int topHand = -1;
    std::vector<int> rowLevels;
};

// The time pass, opened by the pass itself, from its button and from the decoration list.
class BattlePassPop : public BasePassPop {
protected:
    void OnBuyClick() override;
    bool raisesTopBar() const override { return true; }
};

// The wishing pass, as the wishing pool's screen shows it on its tab.
class WishingPassPop : public BasePassPop {
public:
    void RefreshView() { Refresh(BattlePassType::WishingPass); }

protected:
    void OnBuyClick() override;
};
