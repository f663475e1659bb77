#pragma once

#include "platform/core/OrderedMap.h"
#include "shell/ui/BasePop.h"

class Button;

// Tells the player which items no longer fitted into the bag, and where they went.
class BagAutoOutHint : public BasePop {
public:
    // Counts by product id.
    void show(const OrderedMap<int, int>& deskIds, const OrderedMap<int, int>& mapIds);
    void close() override;

private:
    void setup() override;

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(okBtn);
    Ref<Node> FIELD(deskObj);
    Ref<Node> FIELD(deskContent);
    Ref<Node> FIELD(mapObj);
    Ref<Node> FIELD(mapContent);
};
