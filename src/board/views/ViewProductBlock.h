#pragma once

#include "board/views/ViewProduct.h"

// Draws an obstacle, which looks the same in every state and which no order counts.
class ViewProductBlock : public ViewProduct {
public:
    void init() override;
    void checkOrderTag() override {}
};
