#pragma once

#include "board/screens/hud/StripCard.h"

// The generator quest's entry on the main board's order strip, while a quest runs; its red dot shows a claim.
class CreatorGetButton : public StripCard {
public:
    void refresh();
    void OnEventChanged(bool isFinish);

private:
    void start() override;
    void onDestroy() override;
    void openPanel();

    Ref<Node> FIELD(red);
};
