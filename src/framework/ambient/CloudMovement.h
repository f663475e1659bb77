#pragma once

#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"

// Drifts a cloud across the screen now and then. A rain cloud stops for a moment in the middle.
class CloudMovement : public Component {
public:
    void start() override;
    void update() override;

private:
    void pickNextCrossing();
    void beginCrossing();
    bool isRaining();

    std::vector<SpritePtr> FIELD(normalCouldSprits);
    Ref<Node> FIELD(rainCloud);
    Ref<Node> FIELD(normalCloud);

    bool isCanShow = true;  // a cloud is crossing
    float speed = 0;        // units a frame, with its sign
    float localY = 0;
    float targetX = 0;
    float rainCloudStantTime = 0;
    float resetTime = 0;  // seconds of empty sky
    float passTime = 0;
};
