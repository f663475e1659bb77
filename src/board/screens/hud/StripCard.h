#pragma once

#include "board/live/BattleEntityBase.h"

class Button;
class CustomGridItem;

// A button that grows into the front of the order strip when it has something to offer, and shrinks away again.
// Its template is hidden at first.
class StripCard : public BattleEntityBase {
public:
    Ref<Button> FIELD(btn);

protected:
    // Also calls back a card that is still shrinking.
    void enterStrip();
    void leaveStrip(bool immediately);

private:
    Ref<Node> FIELD(bg);
    Ref<CustomGridItem> FIELD(gridItem);

    bool isInStrip = false;
};
