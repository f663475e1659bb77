#pragma once

#include <functional>

#include "platform/scene/Node.h"

// The kind of the side board that is shown, or 0 on the main board or none. App installs it at start-up.
std::function<int()>& shownSideBoard();

// On a side board, shows the board picture named by its node and the battle type: "bg" becomes "Battle/bg11".
class AbLoadBattleImage : public Component {
    void start() override;
};

// On a side board, fills its node with that board's template of the node's name.
class AbLoadBattlePrefab : public Component {
    void start() override;
};
