#pragma once

#include "platform/scene/Node.h"

// On a drop-down's list: while it is open, the arrow shows and the background is six items tall.
class DropDownTemplate : public Component {
public:
    void start() override { showOpen(true); }
    void onDestroy() override { showOpen(false); }

private:
    void showOpen(bool isOpen);

    Ref<Node> FIELD(upArrow);
    OptionalRef<Node> FIELD(background);  // left out by a list that sizes itself
    float FIELD(itemHeight);
};

// On an option of a drop-down: marks the chosen one. Its toggle takes `changed="showSign"`.
class DropDownItem : public Component {
public:
    void showSign(bool isShow) { sign->setActive(isShow); }

    void start() override;

private:
    Ref<Node> FIELD(sign);
    Callback<bool> HANDLER(showSign);
};
