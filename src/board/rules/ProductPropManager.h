#pragma once

#include "board/live/BattleManagerBase.h"
#include "enums/ProductPropType.h"
#include "platform/core/Callback.h"

class MapTile;
class Product;
struct cfbt_productProp;

// What the props do: some when they are tapped, the others when an item is dropped on them.
class ProductPropManager : public BattleManagerBase {
public:
    using BattleManagerBase::BattleManagerBase;

    static const cfbt_productProp* getPropCfg(int propId);

    // Tries one kind of prop: the tapped item, or the one on the tile that `selfProduct` was dropped on.
    // True when it took the action. `deleyFailCall` runs if the player then declines the hammer's question.
    bool propCheck(ProductPropType type, Product& selfProduct, const Ref<MapTile>& tile = nullptr,
                   Callback<> deleyFailCall = nullptr);

private:
    bool split(Product& prop, Product& dropped);
    bool TimeSpeedOnlyOne(Product& prop, Product& dropped);
    bool mergeAll(Product& prop, Product& dropped);
    bool mergeAllGoldBlack(Product& prop, Product& dropped);
    bool Hammer(Product& prop, Product& dropped, Callback<> deleyFailCall);

    bool TimeSpeed(Product& prop);
    bool lollipop(Product& prop);
    bool orderByStep(Product& prop);
    bool door(Product& prop);
    void saveWithOrders() const;
};
