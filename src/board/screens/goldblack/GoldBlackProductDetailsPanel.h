#pragma once

#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;
struct cfbt_productQualityInfo;

class UIGoldBlackProductDetailsItem : public Component {
public:
    // A negative id stands for a quality in which the board has no such card.
    void UpdateItem(int cardId, const cfbt_productQualityInfo& quality) const;

private:
    Ref<Node> FIELD(_productCell);
    Ref<Image> FIELD(_qualityBg);
    Ref<Text> FIELD(_qualityLabel);
    Ref<Text> FIELD(_qualityDesLabel);
};

// Shows a card in each of its qualities.
class GoldBlackProductDetailsPanel : public BasePop {
public:
    // Closes for an item that is no card.
    void ShowView(int productId);

private:
    void setup() override;

    Ref<Button> FIELD(_closeBtn);
    Ref<Node> FIELD(_item);
    Ref<Node> FIELD(_itemParent);
};
