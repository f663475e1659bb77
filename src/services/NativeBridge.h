#pragma once

#include <string>

#include "platform/scene/Component.h"

// The way to the native side of the app, with a fallback for each call where there is none. The start scene
// carries one.
class NativeBridge : public Component {
public:
    static void FacebookLogEvent(const std::string& key);
    static std::string GetCountryCode();
    static bool OpenFaceBookURL(const std::string& facebookURL, const std::string& facebookPageId);

    void start() override;
};
