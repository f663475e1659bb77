#pragma once

#include "platform/scene/Component.h"

class Button;
class Text;
struct cfbt_stores;

// A paid offer of energy, in the energy dialog.
class StoreItemDirectEnergy : public Component {
public:
    // `callback` is given the row when the offer is tapped. False when the tables lack the row or its reward.
    bool Init(int storeId, Callback<const cfbt_stores&> callback);

private:
    Ref<Text> FIELD(_textCount);
    Ref<Text> FIELD(_textPrice);
    Ref<Button> FIELD(_buttonBuy);
    Ref<Node> FIELD(_imageEnergyIcon);
    Ref<Node> FIELD(_imageEnergyExtraIcon);
};
