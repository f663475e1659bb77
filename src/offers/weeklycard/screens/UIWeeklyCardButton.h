#pragma once

#include "platform/scene/Component.h"

// The entry to the weekly cards.
class UIWeeklyCardButton : public Component {
public:
    // PENDING(offers): show from the cards' level on, with a red dot, and open their dialog
    void RefreshButton() { setActive(false); }
};
