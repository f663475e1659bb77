#pragma once

#include "platform/scene/Component.h"

// Keeps the top edge of its node clear of the screen's notch.
class AreaFitMono : public Component {
public:
    // The height of what the safe area leaves out, in canvas units.
    static float GetOffSetY();
    static bool IsIPad();

    void onCreate() override;

private:
    bool FIELD(bUpOffset, true);
};
