#pragma once

#include <string>

#include "data/records/OrderData.h"
#include "data/store/Saved.h"

namespace DataCenter {

class IOrderEvent : public AbsDataModel {
public:
    // Order days until the planned event, or -1 when none is planned.
    Saved<int> DayCd{this, "dayCd", Save, Remote, -1};
    DBList<int> HintProducts{this, "hintProducts", Save, Remote};
    // The planned or running event, or 0.
    Saved<int> NextEventId{this, "nextEventId", Save, Remote};
    DBList<int> ShowedRandomEventIds{this, "showedRandomEventIds", Save, Remote};
    SavedMap<std::string, int> RandomEventExWeights{this, "randomEventExWeights", Save, Remote};
    Saved<int> Scores{this, "scores", Save, Remote};
    Saved<bool> IsRandomEvent{this, "isRandomEvent", Save, Remote};
    // The rating of every finished event, oldest first.
    DBList<int> Stars{this, "stars", Save, Remote};
    DBList<OrderPreRoleData> PreRoles{this, "preRoles", Save, Remote};
    // The products from which hints are drawn.
    DBList<int> HinProductLibs{this, "hinProductLibs", Permanent, Local};
};

// The order event days of the main board.
class OrderEvent final : public IOrderEvent {
public:
    int getRandomEventExWeight(int id) const { return RandomEventExWeights.valueOr(formatKey(id)); }
    void addRandomEventExWeight(int id, int weight) { RandomEventExWeights.Increase(formatKey(id), weight); }
};

}  // namespace DataCenter
