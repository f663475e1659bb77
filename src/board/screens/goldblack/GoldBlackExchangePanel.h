/*
 * Declares the shop dialog, which holds on to its countdown and its entries so that both can be
 * replaced at a restock.
 */
#pragma once

#include <vector>

#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Button;
class Text;

// The shop in which the score of gold-black cards is spent.
class GoldBlackExchangePanel : public BasePop {
private:
    void setup() override;
    void UpdateView();
    void RefreshExchangeList();
    void CreateGoldBlackExchangeItemList();
    void checkRefreshTimeGuide();
    void onGuideFinished(int guideId);

    Ref<Button> FIELD(_closeBtn);
    Ref<Node> FIELD(_itemParent);
    Ref<Node> FIELD(_item);
    Ref<Text> FIELD(_countDownLabel);
    Ref<Node> FIELD(_goldblackScore);

    Tween _tweener;
    // Clones of _item, destroyed and made anew on each rebuild.
    std::vector<Ref<Node>> _items;
};
