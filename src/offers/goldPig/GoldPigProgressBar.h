#pragma once

#include "platform/scene/Component.h"

// Slides onto the board to show what an order has put into the gold pig.
class GoldPigProgressBar : public Component {
public:
    // PENDING(offers): slide in and out while the pig is open (its place is in screens/board/battle.xml)
    void Show(int /*amount*/) {}
};
