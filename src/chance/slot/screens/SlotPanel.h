#pragma once

#include <string>

// The slot machine.
class SlotPanel {
public:
    // PENDING(chance): open the panel and call setBtnStates(true, source)
    static void openFreeSpin(const std::string& /*source*/) {}
};
