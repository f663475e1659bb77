#pragma once

#include "shell/ui/BasePop.h"

// A spinner: it turns its node clockwise.
class WaitingImage : public Component {
public:
    static void spin(Node& circle);

    void update() override { spin(self()); }
};

// Blocks the screen during a wait. A short wait shows nothing, a longer one a spinner, and a long one darkens it.
class WaitingPop : public BasePop {
public:
    // It closes by itself after that time; of several calls the earliest close wins.
    void show(float closeTime);

    void onBackKey() override;
    void update() override { WaitingImage::spin(*circle); }
    void onDestroy() override;

private:
    void setup() override;
    Routine reveal();

    Ref<Node> FIELD(mask);
    Ref<Node> FIELD(circle);
};
