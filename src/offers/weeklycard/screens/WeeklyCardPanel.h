#pragma once

#include <vector>

#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;
struct cfbt_stores;
struct cfg_weeklyCard;

// One card in the dialog: before it is taken, its price and what it gives; while it runs, today's reward. Its
// template state "running" holds the shorter height of a running card.
class UIWeeklyCardItem : public Component {
public:
    void InitItem(const cfbt_stores& cfg);
    void UpdateView();
    void onDestroy() override { tw.kill(); }

private:
    void buyClick();
    void receiveClick();
    void showRewards(const Ref<Node>& content, int rewardId, std::vector<Ref<Node>>& cells);

    Ref<Image> FIELD(cardIcon);
    Ref<Node> FIELD(runningBg);
    Ref<Node> FIELD(idleBg);
    Ref<Node> FIELD(immediateBlock);
    Ref<Button> FIELD(buyBtn);
    Ref<Button> FIELD(receiveBtn);
    Ref<Node> FIELD(receivedMark);
    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(priceTxt);
    Ref<Node> FIELD(dayRewardContent);
    Ref<Node> FIELD(immediateContent);
    Ref<Node> FIELD(rewardCell);
    Ref<Node> FIELD(extraContent);
    Ref<Node> FIELD(extraLine);
    Ref<Node> FIELD(timeBar);
    Ref<Text> FIELD(timeTxt);

    const cfbt_stores* cfg = nullptr;
    const cfg_weeklyCard* cardCfg = nullptr;
    std::vector<Ref<Node>> dayCells;
    std::vector<Ref<Node>> immediateCells;
    Tween tw;
};

// The weekly cards, each in its own view.
class WeeklyCardPanel : public BasePop {
protected:
    void setup() override;
    void onDestroy() override;

private:
    void refresh();

    Ref<Button> FIELD(closeBtn);
    std::vector<Ref<UIWeeklyCardItem>> FIELD(_cardItems);
};
