#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/records/Authentication.h"
#include "platform/net/Url.h"
#include "platform/scene/Component.h"

class HttpRequest;
struct HttpResponse;

namespace Authentication {

class SdkLogin;
class SdkLoginListener;

// Gets a bearer token from the game server: for a guest by the device id, otherwise in exchange for the token of
// a native sign-in. One login runs at a time.
class OwnServerLogin : public Component {
public:
    // The result is 1 for a good token reply, which then has its `data` and `user`, and 0 for every failure.
    // The reply is null when none was read, and lives only for the call.
    using LoginCallback = Callback<PlatformType, int, const ServerInfo*>;

    static OwnServerLogin& Instance();
    // Adds to the login's node those who follow up each login, such as the merge of the saves. App installs it at
    // start-up.
    static std::function<void(Node& login)>& followers();

    // Ignored, with no callback to come, while another login runs.
    void Login(PlatformType type, LoginCallback onLoginCallback);
    // The aborted request is reported later, as `Abort`.
    void AbortGuestSignIn();

    // The login that is running, or `None`.
    PlatformType cType = PlatformType::None;

    void onCreate() override;

private:
    void startNativeSignIn();
    Routine giveUpOnNativeSignIn();
    void onNativeReply(bool success, PlatformType platform, const std::string& token);
    void requestToken(const HttpFields& form, bool onFirstHost);
    void _onLoginRequestFinished(HttpRequest& request, const HttpResponse* response);
    void finish(PlatformType platform, int result, const ServerInfo* info);

    Ref<SdkLogin> sdkLogin;
    Ref<SdkLoginListener> sdkLoginListener;
    LoginCallback onLoginCallback;
    std::shared_ptr<HttpRequest> signReqGuest;
};

}  // namespace Authentication
