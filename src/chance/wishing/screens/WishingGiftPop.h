#pragma once

#include <vector>

#include "enums/GiftGearType.h"
#include "shell/ui/BasePop.h"

class Button;
struct GiftData;

// The gift packs of the wishing pool.
class WishingGiftPop : public BasePop {
private:
    void setup() override;
    void CreateGiftList();
    void CreateItem(const GiftData* giftData);

    Ref<Button> FIELD(_closeBtn);
    Ref<Node> FIELD(_giftParent);
    Ref<Node> FIELD(_giftItem);
    // Shown when there is no pack to list.
    Ref<Node> FIELD(_emptyTip);

    std::vector<GiftGearType> ShowGiftTypeList{GiftGearType::WishingGift};
    int shown = 0;
};
