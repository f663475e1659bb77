#pragma once

#include <string>

#include "platform/scene/Component.h"

// The hooks of the tracking-permission prompt that some phones show. This platform has no such prompt.
class IOSATTrack : public Component {
public:
    // Asks for the permission.
    static void ATTrack() {}
    // Makes the attribution service wait for the answer.
    static void AF_Delay() {}

    // The system reports the answer here.
    void TrackATT(const std::string& sEanble);
};
