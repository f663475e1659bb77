#pragma once

#include "shell/ui/BasePop.h"

class BasePass;
class Button;
class Image;
class Text;
enum class BattlePassType : int;

// Sells a level pass: its name, what it gives and its price.
class BattlePassActive : public BasePop {
public:
    void show(BasePass& shown);

private:
    void setup() override;
    void onPassBuy(BattlePassType) { close(); }

    Ref<Button> FIELD(buyButton);
    Ref<Button> FIELD(closeButton);
    Ref<Image> FIELD(priceItemIcon);
    Ref<Text> FIELD(titleTxt);
    Ref<Text> FIELD(descTxt);
    Ref<Text> FIELD(priceTxt);
    Ref<Node> FIELD(rewardPa);
    Ref<Node> FIELD(rewardCell);

    Ref<BasePass> pass;
};
