#pragma once

#include <string>

#include "platform/scene/Component.h"

// The developer's log panel. It removes itself as soon as it wakes, and nothing ever sets the one it would write to.
class GMTrackPanel : public Component {
public:
    // Does nothing, as there is no panel to take it.
    static void addMsg(const std::string& str);

    void onCreate() override;
};
