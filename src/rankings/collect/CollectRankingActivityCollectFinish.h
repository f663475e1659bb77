#pragma once

#include "platform/scene/Node.h"

// The side notice into which a collected item flies.
class CollectRankingActivityCollectFinish : public Component {
public:
    // PENDING(rankings): fly the item in and count up before the call
    void Show(int /*count*/, const Ref<Node>& /*item*/, const Callback<>& endCallback) { endCallback(); }
};
