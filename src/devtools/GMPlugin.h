#pragma once

#include "platform/core/PerRun.h"
#include "shell/ui/BaseLayer.h"

// The developer's plug-in, which the first board load adds to the layer plug-ins. It removes itself as soon as it
// wakes, so none of its controls is ever reached.
class GMPlugin : public BaseLayerPlugin {
public:
    static inline PerRun<bool> ShowOrderTest{false};
    static inline PerRun<int> SpecialRoleId{0};

    void onCreate() override;
};

// Marks a field for the editor's own button. It does nothing while the game runs.
struct EditorButtonAttribute {
    EditorButtonAttribute() = default;
};
