#pragma once

#include "shell/ui/BasePop.h"

class Button;
class ProductGoldBlack;

// Shows a gold-black card and offers to collect it. A card that is met for the first time gets the state "first".
class GoldBlackCollectTipsPop : public BasePop {
public:
    // Opens it for the card, whose button collects it. `source` tells the analytics where that happened.
    static void offer(const Ref<ProductGoldBlack>& card, bool isFirst, const std::string& source);
    // It is the callback that collects the card and closes the dialog.
    void ShowTips(int productId, Callback<> collectCallBack, int count, bool isFristShow);

private:
    void setup() override;
    void receiveClick();
    void detailsClick() const;

    Ref<Button> FIELD(_closeBtn);
    Ref<Node> FIELD(_itemParent);
    Ref<Node> FIELD(_item);
    Ref<Button> FIELD(_receiveBtn);
    Ref<Button> FIELD(_detailsBtn);

    Callback<> _collectCallBack;
    bool _isFirstShow = false;
    int _productId = 0;
    int _count = 1;
};
