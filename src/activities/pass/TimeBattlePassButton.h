#pragma once

#include "platform/scene/Component.h"

// Leads to the pass of the time boards.
class TimeBattlePassButton : public Component {
public:
    // PENDING(activities): refresh every live button
    static void refresh() {}
};
