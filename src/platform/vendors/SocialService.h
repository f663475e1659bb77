#pragma once

#include <string>

#include "platform/core/Callback.h"

// The native side of the app: social sign-in, app events, the country code and the social page.
class SocialService {
public:
    // Gets "login|succ|<platform>|<token>|<display name>" or "login|fail|<platform>", in a later frame.
    using SignInReply = Callback<const std::string&>;

    virtual ~SocialService() = default;

    virtual void signIn(const std::string& platform, SignInReply onReply) = 0;
    virtual void logAppEvent(const std::string& key) = 0;
    virtual std::string countryCode() const = 0;
    virtual bool openPage(const std::string& url, const std::string& pageId) = 0;
};
