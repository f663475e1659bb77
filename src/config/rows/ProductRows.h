#pragma once

#include <string>

#include "enums/BattlePropertyType.h"
#include "enums/BattleType.h"
#include "enums/ProductCreatorType.h"
#include "enums/ProductPropType.h"
#include "platform/core/Fields.h"

struct cfbt_productCreator;

// An item of a board. Each board has a table of its own; look items up with `DataCfg::GetProduct`.
struct cfbt_product {
    int FIELD(id);
    int FIELD(productLineID);
    std::string FIELD(name);
    BattleType FIELD(battleType);  // one board, or a kind of board
    int FIELD(level);              // 1 for the first item of a line
    std::string FIELD(desc);
    std::string FIELD(willCreatorIDs);  // set on the items that merge up into a generator
    std::string FIELD(creatorIDs);      // "generator|generator"; set on generators
    int FIELD(destroyBlockType);        // above 0: a tool against blocks of this type
    int FIELD(blockId);
    int FIELD(propId);
    int FIELD(mergeCreate);         // an item that comes along with a merge
    int FIELD(uncoverCost);         // gems
    std::string FIELD(itemReward);  // "kind|count", granted by a tap
    std::string FIELD(sellGotItem);
    int FIELD(sellPrice);  // gold

    bool isBelong(BattleType battleTypeNow, BattlePropertyType propertyType) const;
    bool isBelongActiveBattle() const;
    // False only for an item that is shared among boards of another kind.
    bool energyBoxIsBelong(BattlePropertyType propertyType) const;
    // Whether the item can be given as a reward: it is not bound to a side board that the player lacks.
    bool notMainBattleRewardJudge() const;

    // These three follow the generator overrides of the active board.
    const cfbt_productCreator* getFirstCreatorCfg() const;
    ProductCreatorType getCreatorType() const;
    bool isNeedUnlockBox() const;

    ProductPropType getPropType() const;
    // Whether a customer may ask for the item.
    bool canIsOrderProduct() const;
    bool lineMaxProductIsCreator() const;
};

// A merge line.
struct cfbt_productLine {
    int FIELD(id);
    int FIELD(lineOriginal);       // the line whose pictures this one borrows
    BattleType FIELD(battleType);  // the board whose table holds the items
    int FIELD(isGoldBlack);
    std::string FIELD(name);
    std::string FIELD(offIcon);
    std::string FIELD(onIcon);
    int FIELD(sort);
    int FIELD(type);              // tab of the merge chart
    std::string FIELD(products);  // "item|item", lowest first
};

// How a generator behaves. Times are in seconds.
struct cfbt_productCreator {
    int FIELD(id);
    int FIELD(storageCount);  // charges when full
    ProductCreatorType FIELD(type);
    int FIELD(notJudgeHasCreator);  // 1: it also makes generators that the player has none of
    std::string FIELD(materials);   // "item|item"
    std::string FIELD(products);    // "item,state,weight|..."
    int FIELD(clickPopCount);
    int FIELD(clickCostEnergy);
    int FIELD(createCD);
    int FIELD(speedupCost);  // gems
    int FIELD(createCount);  // charges per refill
    int FIELD(fillCD);
    int FIELD(fillCount);         // 0 moves every stored charge
    int FIELD(unlockCD);          // above 0: it starts locked
    int FIELD(destroyToProduct);  // what a used-up chest leaves behind
};

// An obstacle that a tool clears.
struct cfbt_productBlock {
    int FIELD(id);
    int FIELD(type);
    std::string FIELD(destroyCreateProducts);  // "item,state,percent|..."
    int FIELD(onceCreateCount);
    int FIELD(onceCreateMaxCount);
};

struct cfbt_productProp {
    int FIELD(id);
    ProductPropType FIELD(type);
    std::string FIELD(_name);
    int FIELD(speedupTime);          // seconds
    int FIELD(orderSpeedupPercent);  // share of a special order's time that a lollipop gives back
};

// Rules for items on one kind of board.
struct cfbt_productCommon {
    int FIELD(id);
    BattlePropertyType FIELD(battlePropertyType);
    int FIELD(isMainbattle);      // 1: for the main board instead
    std::string FIELD(products);  // "item|item"; empty for the default row
    int FIELD(adSpeedCount);
    float FIELD(speedupRate);
    std::string FIELD(bubbleBecomeProduct);  // "item,weight|..."
};

// A gold-black card: the collectable twin of a plain ("white") item.
struct cfbt_productGoldBlack {
    int FIELD(id);
    BattleType FIELD(battleType);
    int FIELD(quality);
    int FIELD(goldBlackScore);
    int FIELD(whriteProductId);
    int FIELD(whriteLine);
};

struct cfbt_productQualityInfo {
    int FIELD(productQuality);
    std::string FIELD(qualityName);
    std::string FIELD(qualityDesInfo);
};

// The name and the description of an item quality, in the current language.
namespace GWord {
std::string GetQualityNameLangValue(int quality);
std::string GetQualityDesInfoLangValue(int quality);
}  // namespace GWord

// An effect that plays on an item.
struct cfbt_product1Special {
    int FIELD(id);
    std::string FIELD(_name);
    std::string FIELD(effName);
};

// The lines that generators of the line `id` can be exchanged for.
struct cfbt_exchange {
    int FIELD(id);
    std::string FIELD(targetLines);
};
