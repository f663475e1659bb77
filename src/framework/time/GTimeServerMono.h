#pragma once

#include "platform/scene/Component.h"

// Asks for the server's time at the start, and goes on asking until it has an answer.
class GTimeServerMono : public Component {
public:
    void onCreate() override;
    void onAppPause(bool paused) override;
    void onAppFocus(bool focused) override;

private:
    Routine poll();
};
