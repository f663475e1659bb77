#pragma once

#include "shell/ui/BaseLayer.h"

// The developer's plug-in. In the game as it ships it removes itself at once.
class GMPlugin : public BaseLayerPlugin {
public:
    // PENDING(devtools): its controls
    void onCreate() override;
};
