#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

// Gives the image on its node a special picture during the first date window that holds today.
class UIBranchLoadImage : public Component {
public:
    struct TimeData {
        std::string FIELD(timeStr);  // "2024/12/20-2024/12/26"
        SpritePtr FIELD(sprite);
        std::optional<Vec2> FIELD(anchorPos);
        bool FIELD(nativeSize);
    };

    std::vector<TimeData> FIELD(specialImages);

    void start() override;
};
