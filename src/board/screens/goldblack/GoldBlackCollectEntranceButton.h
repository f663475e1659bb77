#pragma once

#include "platform/scene/Node.h"

class Button;

// The home screen's way into the collection book.
class GoldBlackCollectEntranceButton : public Component {
public:
    void onCreate() override;

private:
    void Refresh();

    Ref<Button> FIELD(_btn);
    Ref<Node> FIELD(_redPoint);
};
