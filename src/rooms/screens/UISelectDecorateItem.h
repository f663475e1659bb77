#pragma once

#include "data/records/AncientData.h"
#include "enums/DecorateUnlockType.h"
#include "platform/scene/Component.h"

class Button;
class Image;
class Text;
enum class MyItemType : int;
struct cf_ancient_decorate;

// One decoration on the tray, with what it takes to unlock it.
class UISelectDecorateItem : public Component {
public:
    void UpdateItem(const AncientStepData& stepData, int decorateID, int selectIndex);
    void RefreshItem();
    void SetSelectCoverVisiable(bool isVisiable);

    DecorateUnlockType unlockType() const;
    bool IsDecorateUnlock() const;
    // Only a payment in gems or gold leads to `succCall`; every other way of unlocking takes the player elsewhere.
    void TryBuyDecorate(Callback<> succCall = {}, Callback<> failCall = {});

private:
    void showPrice();
    void pay(MyItemType currency, Callback<> succCall, Callback<> failCall);
    Callback<> unlocking();

    Ref<Node> FIELD(_selectBg);
    Ref<Node> FIELD(_normalBg);
    Ref<Node> FIELD(_selectCover);
    Ref<Image> FIELD(_thumbnailImage);
    Ref<Node> FIELD(_priceBox);
    Ref<Text> FIELD(_priceLabel);
    Ref<Button> FIELD(_getButton);

    AncientStepData _ancientStepData;
    int _selectDecorateIndex = 0;
    int _decorateID = 0;
    // Null for a free decoration.
    const cf_ancient_decorate* _info = nullptr;
};
