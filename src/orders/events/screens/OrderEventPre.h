#pragma once

#include "shell/ui/BasePop.h"

// Shows the products that the coming event has been hinted to ask for.
class OrderEventPre : public BasePop {
    void setup() override;

    Ref<Node> FIELD(itemContent);
};
