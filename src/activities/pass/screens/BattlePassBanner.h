#pragma once

#include "platform/scene/Component.h"

class BasePass;
class Button;
class Text;

// Advertises the time pass in the board chooser while it runs unbought: what buying gives, its price and the
// button that buys it.
class BattlePassBanner : public Component {
public:
    void show(BasePass& pass);

private:
    Ref<Button> FIELD(buyButton);
    Ref<Text> FIELD(priceTxt);
    Ref<Node> FIELD(rewardContent);
    Ref<Node> FIELD(rewardCell);

    Ref<BasePass> pass;
};
