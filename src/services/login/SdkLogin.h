#pragma once

#include <string>

#include "data/records/Authentication.h"
#include "platform/scene/Component.h"

namespace Authentication {

// Starts the native sign-ins. They answer to the `SdkLoginListener` on the same node.
class SdkLogin : public Component {
public:
    // Both are false when there is no native side to ask.
    bool FacebookLogin() { return signIn("facebook"); }
    bool GoogleLogin() { return signIn("google"); }

private:
    bool signIn(const std::string& platform);
};

// Reads the answer of a native sign-in.
class SdkLoginListener : public Component {
public:
    // Takes "login|succ|<platform>|<token>|<name>" or "login|fail|<platform>". A short answer is a failure.
    void LoginCall(const std::string& param);

    // Whether it succeeded, the platform, and its token.
    Callback<bool, PlatformType, const std::string&> completion;
};

}  // namespace Authentication
