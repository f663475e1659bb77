#pragma once

#include "platform/scene/Component.h"

// Tells the player when the device's save could not be read, and whenever it can no longer be written.
class SaveWatch : public Component {
public:
    void start() override;

private:
    Routine watch();
};
