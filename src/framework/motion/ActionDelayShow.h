#pragma once

#include <vector>

#include "platform/scene/Node.h"

// Shows the listed nodes one after another, each time its own node is shown.
class ActionDelayShow : public Component {
public:
    struct data {
        Ref<Node> FIELD(obj);
        float FIELD(deley);  // seconds from the enabling
    };

    std::vector<data> FIELD(objList);

    void onEnable() override;

private:
    Routine showInTurn(std::vector<data> entries);
};
