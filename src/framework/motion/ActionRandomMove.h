#pragma once

#include <vector>

#include "platform/scene/Node.h"

// Hops a node between points for ever, never to the same one twice in a row.
class ActionRandomMove : public Component {
public:
    struct PointsData {
        Vec2 FIELD(pos, 0.f);
        float FIELD(time);  // from the start of the hop to the start of the next
    };

    bool FIELD(autoPlay);
    float FIELD(moveNextPointTime);
    std::vector<PointsData> FIELD(allPoints);

    void startWork(const Ref<Node>& rectTrans);
    // A hop that has begun finishes.
    void stop() { coroutineMove.stop(); }

    void start() override;

private:
    Routine hop(Ref<Node> rectTrans);

    RoutineHandle coroutineMove;
};
