/*
 * Runs one login at a time from the request to the callback, with `cType` as the lock. A guest
 * goes straight to the token request; other platforms first get a token from a native sign-in,
 * which is guarded by a timeout. The token request tries the first host and moves to the second if
 * the first one's name cannot be resolved. Every path that takes the lock has to end in `finish`,
 * which reports the result and frees it.
 */
#include "services/login/OwnServerLogin.h"

#include "data/SaveHooks.h"
#include "data/login/DataCenterLoginMgr.h"
#include "framework/settings/Settings.h"
#include "platform/Host.h"
#include "platform/core/PerRun.h"
#include "platform/device/Device.h"
#include "platform/scene/Node.h"
#include "services/analytics/CrashReportBridge.h"
#include "services/http/HttpMgr.h"
#include "services/login/SdkLogin.h"

namespace Authentication {
namespace {

constexpr float nativeSignInSeconds = 90;
constexpr const char* abortTag = "AbortRequest";
constexpr int Succeeded = 1;
constexpr int Failed = 0;

PerRun<Ref<OwnServerLogin>> instance;
PerRun<std::function<void(Node&)>> addFollowers;

HttpFields tokenForm(PlatformType provider, const std::string& externalToken) {
    HttpFields form{{"grant_type", "external"},
                    {"scope", "all.full_access"},
                    {"client_id", Settings::current().clientId},
                    {"client_secret", Settings::current().signingSecret},
                    {"external_token", externalToken},
                    {"provider", strings::toLower(enumName(provider))}};
    // For a guest the device id is already the external token. The other providers send it as a
    // second token beside their own.
    if (provider != PlatformType::Guest) form.emplace_back("guest_external_token", Host::device().uniqueId);
    return form;
}

std::optional<ServerInfo> readTokenReply(const HttpResponse& response) {
    try {
        return fromJsonText<ServerInfo>(response.body);
    } catch (const std::exception&) {
        // The reader's own message may quote the token.
        Log::error("The token reply cannot be read");
        return std::nullopt;
    }
}

}  // namespace

std::function<void(Node&)>& OwnServerLogin::followers() {
    return *addFollowers;
}

OwnServerLogin& OwnServerLogin::Instance() {
    // Created at the first use, on a node of its own.
    if (!*instance) *instance = Node::create("LoginManager")->add<OwnServerLogin>();
    return **instance;
}

void OwnServerLogin::onCreate() {
    sdkLogin = self().getOrAdd<SdkLogin>();
    sdkLoginListener = self().getOrAdd<SdkLoginListener>();
    // Read only here, so `followers` has to be installed before the login component is created; a
    // function set later adds nothing to this node.
    if (*addFollowers) (*addFollowers)(self());
}

void OwnServerLogin::Login(PlatformType type, LoginCallback callback) {
    // The callback is stored only after this check, so an ignored call cannot replace the one that
    // the running login still needs.
    if (cType != PlatformType::None) return;
    onLoginCallback = std::move(callback);
    if (type == PlatformType::Guest) {
        cType = type;
        requestToken(tokenForm(type, Host::device().uniqueId), true);
        return;
    }
    AbortGuestSignIn();
    // The waiting pop gets the same limit as the native sign-in, 90 seconds.
    SaveHooks::installed().openWaiting(nativeSignInSeconds);
    cType = type;
    startNativeSignIn();
}

void OwnServerLogin::AbortGuestSignIn() {
    DataCenterLoginMgr::I().AbortSignIn();
    if (!signReqGuest) return;
    signReqGuest->abort();
    // The tag marks the request for `_onLoginRequestFinished`, which tells a deliberate abort from
    // a network failure by it. Without it the caller would get `Guest` with a failure instead of
    // `Abort`.
    signReqGuest->tag = abortTag;
}

void OwnServerLogin::startNativeSignIn() {
    // The listener and the timeout are set before the native side is asked, so that an answer
    // given during the call itself still finds its receiver and stops the timer.
    sdkLoginListener->completion = {this, &OwnServerLogin::onNativeReply};
    startRoutine(giveUpOnNativeSignIn());
    const bool asked = (cType == PlatformType::Google && sdkLogin->GoogleLogin()) ||
                       (cType == PlatformType::Facebook && sdkLogin->FacebookLogin());
    // A platform other than Google or Facebook, or a device with no native side, fails here at
    // once instead of after the timeout.
    if (!asked) onNativeReply(false, cType, "");
}

// A sign-in that is never answered would otherwise block every later login.
Routine OwnServerLogin::giveUpOnNativeSignIn() {
    co_await seconds(nativeSignInSeconds);
    onNativeReply(false, cType, "");
}

void OwnServerLogin::onNativeReply(bool success, PlatformType platform, const std::string& token) {
    // A late or second answer belongs to no login.
    sdkLoginListener->completion = {};
    // Ends the timeout as well, so that it cannot fail the login while the token request is under
    // way.
    stopAllRoutines();
    if (success) return requestToken(tokenForm(platform, token), true);

    SaveHooks::installed().closeWaiting();
    finish(cType, Failed, nullptr);
    CrashReportBridge::LogException("Authentication HTTP Request: Platform fail:" + enumName(platform));
}

void OwnServerLogin::requestToken(const HttpFields& form, bool onFirstHost) {
    const Settings& settings = Settings::current();
    // Left empty for the second host, so a lookup that fails there too ends the login instead of
    // starting another attempt.
    HttpMgr::Reply trySecondHost;
    if (onFirstHost) {
        trySecondHost = {this, [this, form](HttpRequest&, const HttpResponse*) { requestToken(form, false); }};
    }
    auto request = HttpMgr::PostFormSend(
        (onFirstHost ? settings.gameServer : settings.secondGameServer) + "/connect/token",
        {{"Content-Type", "application/x-www-form-urlencoded"}, {"client-version", settings.appVersion}}, form,
        {this, &OwnServerLogin::_onLoginRequestFinished}, trySecondHost, true);
    // When the second host takes over, this replaces the first request, so that an abort reaches
    // the one in flight.
    if (cType == PlatformType::Guest) signReqGuest = std::move(request);
}

void OwnServerLogin::_onLoginRequestFinished(HttpRequest& request, const HttpResponse* response) {
    signReqGuest = nullptr;
    if (!response) {
        SaveHooks::installed().closeWaiting();
        return finish(request.tag == abortTag ? PlatformType::Abort : cType, Failed, nullptr);
    }

    // The waiting pop stays open while the caller goes on to read the save.
    const auto info = readTokenReply(*response);
    if (!info) return finish(cType, Failed, nullptr);
    if (info->code != Succeeded) Log::info("Request own server code:{0} error:{1}", info->code, info->msg);
    // A success code alone is not enough: without `data` and its `user` the login counts as
    // failed. The reply is still passed on, so the caller can read its code and message.
    const bool isWhole = info->code == Succeeded && info->data && info->data->user;
    finish(cType, isWhole ? Succeeded : Failed, &*info);
}

void OwnServerLogin::finish(PlatformType platform, int result, const ServerInfo* info) {
    // The callback runs before the lock is freed. It can still read `cType`, but a `Login` made
    // from inside it is ignored.
    onLoginCallback(platform, result, info);
    cType = PlatformType::None;
}

}  // namespace Authentication
