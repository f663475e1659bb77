#pragma once

#include <string>
#include <vector>

#include "config/rows/IConfigbattle.h"
#include "enums/AncientType.h"
#include "enums/BattleType.h"
#include "enums/DecorateUnlockType.h"
#include "platform/core/Callback.h"
#include "platform/core/Fields.h"

class Image;
class Text;

// A room.
struct cf_ancients : IConfigbattle {
    AncientType FIELD(type);
    std::string FIELD(_name);
    int FIELD(timeSortId);
    int FIELD(useMainGold);
    std::string FIELD(desc);
    int FIELD(finishRewardId);
    int FIELD(startStep);  // the group that is open at first
    int FIELD(maxGroup);
    int FIELD(maxStep);  // steps above it come with reward decorations
    std::string FIELD(name);
};

// One thing to build in a room.
struct cf_ancient_step : IConfigbattle {
    int FIELD(ancientId);
    std::string FIELD(selectDecorateList);
    std::string FIELD(name);
    int FIELD(group);
    int FIELD(step);
    int FIELD(nextGroup);  // opened by building this step
    int FIELD(exp);        // stars
    int FIELD(costGold);

    std::vector<int> GetSelectDecorateList() const;
    bool isGoldEnough2Build() const;
    // Pays for the step, and calls back if that worked.
    void buildStep(Callback<> call) const;
    // A free step leaves both as they are.
    void setIconAndPrice(const Ref<Image>& icon, const Ref<Text>& price) const;
};

// A decoration, and how to get it.
struct cf_ancient_decorate {
    int FIELD(decorateID);
    std::string FIELD(des);
    std::string FIELD(name);
    DecorateUnlockType FIELD(unlockType);
    float FIELD(unlockParameter);  // the price
    std::string FIELD(openTime);
    BattleType FIELD(battleType);
    int FIELD(isExitWish);  // not 0: kept out of the wishing pool
};
