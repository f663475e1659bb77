#pragma once

#include "economy/store/StoreModel.h"
#include "platform/scene/Component.h"

// Fills its node's recycling list with the rows of the pay tab or the energy tab.
class StoreScroll : public Component {
public:
    // Shows them from the top.
    void init(std::vector<StoreModel> data);
    // The pattern that shows that row.
    Ref<Node> patternFor(const StoreModel& model) const;

private:
    int patternOf(int index) const;
    int patternIndex(const StoreModel& model) const;

    // The list's own patterns, in its order. Each has a `StoreItemBase`, and is chosen by its name.
    std::vector<Ref<Node>> FIELD(patterns);
    std::vector<StoreModel> Data;
};
