#pragma once

#include "orders/special/OrderTheft.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;

// Asks whether a special customer who has run out of patience is to be kept. A thief who is let go steals.
class OrderSpecialReset : public BasePop {
public:
    // `_endCall` hears, once, whether the customer was kept.
    void show(const Ref<GBattle>& battle, int roleId, Callback<bool> _endCall, bool _isThief);
    void close() override;
    void onDestroy() override;

    // Runs instead of the end callback when the dialog goes without an answer, as one that never showed does.
    Callback<> onDropped;

private:
    enum class Stage { Unseen, Rising, Asking, Stealing, Answered };

    void setup() override;
    void buy();
    void watchAd();
    void stoleAction();
    void answer(bool isKept);

    Ref<Button> FIELD(buyBtn);
    Ref<Button> FIELD(adBtn);
    Ref<Text> FIELD(priceTxt);
    Ref<Node> FIELD(normalPanel);
    Ref<Node> FIELD(thiefPanel);
    // The portrait, to which stolen things fly.
    Ref<Image> FIELD(roleNode);
    Ref<Node> FIELD(itemContent);

    Stage stage = Stage::Unseen;
    Callback<bool> endCall;
    int price = 0;
    OrderTheft theft;
    std::vector<Ref<Node>> stoleCells;
};
