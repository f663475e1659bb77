#pragma once

#include "platform/core/Routine.h"
#include "platform/scene/Node.h"

// The notice on the board after the player's place in a race goes up, which shows the player's row climbing past the
// one just overtaken.
class RankSidePanel : public Component {
protected:
    // After a pause the player's row lifts, the row passed drops below it, and the player's row rises over it.
    Routine climb(Ref<Node> own, Ref<Node> passed);
};
