/*
 * Passes a sign-in request to the native social service and turns its answer, one text split at
 * "|", into a success flag, a platform and a token for `completion`.
 */
#include "services/login/SdkLogin.h"

#include "platform/Host.h"
#include "platform/core/Strings.h"
#include "platform/scene/Node.h"
#include "platform/storage/Preferences.h"
#include "platform/vendors/SocialService.h"

namespace Authentication {
namespace {

enum ReplyField : size_t { Outcome = 1, Platform, Token, DisplayName };

PlatformType platformNamed(const std::string& word) {
    if (word == "facebook") return PlatformType::Facebook;
    // Any other word, and also a missing one, counts as Apple.
    return word == "google" ? PlatformType::Google : PlatformType::Apple;
}

}  // namespace

bool SdkLogin::signIn(const std::string& platform) {
    SocialService* native = Host::social();
    if (native) native->signIn(platform, {self().get<SdkLoginListener>(), &SdkLoginListener::LoginCall});
    return native != nullptr;
}

void SdkLoginListener::LoginCall(const std::string& param) {
    const auto fields = strings::split(param, '|');
    const PlatformType platform = platformNamed(fields.size() > Platform ? fields[Platform] : "");
    const bool isApple = platform == PlatformType::Apple;
    // Apple needs the name field as well: "login|succ|google|abc" succeeds, while
    // "login|succ|apple|abc" is too short and fails.
    const bool success = fields.size() > (isApple ? DisplayName : Token) && fields[Outcome] == "succ";

    // An empty name is not stored, so it does not wipe one saved by an earlier sign-in.
    if (success && isApple && !fields[DisplayName].empty()) {
        Host::preferences().setString("Apple_user_displayName", fields[DisplayName]);
    }
    completion(success, platform, success ? fields[Token] : "");
}

}  // namespace Authentication
