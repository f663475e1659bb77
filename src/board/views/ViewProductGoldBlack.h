#pragma once

#include "board/views/ViewProduct.h"

// Draws a card: the picture of its white item on the frame of its quality.
class ViewProductGoldBlack : public ViewProduct {
public:
    void init() override;

private:
    Ref<Image> FIELD(qualityBg);
};
