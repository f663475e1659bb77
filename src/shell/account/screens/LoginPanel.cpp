/*
 * Switches the dialog between two faces: the social account with its sign-out button, or the
 * sign-in buttons. refresh picks the face from the stored account, on opening and on both login
 * events, so the panel follows a sign-in that finishes while it is open. A tap on a platform
 * passes checkNetwork and goes to OwnServerLogin, whose result is handed to DataCenterLoginMgr and
 * not to this panel.
 */
#include "shell/account/screens/LoginPanel.h"

#include "assets/ResourceLoader.h"
#include "config/UpdateVersion.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/player/Account.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "platform/ui/Image.h"
#include "services/analytics/LogEvent.h"
#include "services/login/OwnServerLogin.h"
#include "shell/GameManager.h"
#include "shell/dialogs/PopOk.h"
#include "shell/login/screens/LoginDataCompare.h"
#include "shell/ui/GUIManager.h"

COMPONENT(LoginPanel);

using Authentication::PlatformType;

void LoginPanel::setup() {
    closeBtn->onClick.add({this, &LoginPanel::close});
    privacyBtn->onClick.add(&GameManager::ShowPrivacy);
    TermsBtn->onClick.add(&GameManager::ShowTermsOfUse);
    LogEvent::ins().LogIn_Click();
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &LoginPanel::refresh});
    EEvent::ins().On(EEventName::LogOutAccount, {this, &LoginPanel::refresh});
    // The events only tell of later changes, so the first state has to be drawn here.
    refresh();
}

void LoginPanel::onDestroy() {
    EEvent::ins().Off(EEventName::LoginOrDeleteAccount, {this, &LoginPanel::refresh});
    EEvent::ins().Off(EEventName::LogOutAccount, {this, &LoginPanel::refresh});
}

void LoginPanel::refresh() {
    // A guest is logged in too, but still gets the sign-in buttons, so the platform is checked as
    // well.
    const bool isSocial = DB::Account().IsLogin() && DB::Account().LoginPlatform.Get() != enumName(PlatformType::Guest);
    hasLogin->setActive(isSocial);
    noLogin->setActive(!isSocial);
    isSocial ? showAccount() : showSignIns();
}

void LoginPanel::showAccount() {
    const std::string platform = DB::Account().LoginPlatform;
    // The stored platform name is part of the asset path: "Google" loads
    // "Textures/Login/GoogleButton".
    hasLogin->get<Image>("loginTag")->setSprite(ResourceLoader::Load<Sprite>("Textures/Login/" + platform + "Button"));
    // refresh can run many times on one panel. With add instead of replace the handlers would pile
    // up, and one tap would ask several times.
    hasLogin->get<Button>("loginOut")->onClick.replace(&LoginPanel::askToSignOut);
    hasLogin->get<loginUserInfo>("loginUserInfo")->Init(platform, DB::User(), DB::Ancient().getFinishRoomCount());
}

void LoginPanel::showSignIns() {
    const auto offer = [this](const char* path, PlatformType platform) {
        noLogin->at(path)->setActive(true);
        // The handler captures the platform by value because it outlives this call; signIn is
        // static, so it needs no panel.
        noLogin->get<Button>(path)->onClick.replace([platform] { signIn(platform); });
    };
    offer("buttons/facebook", PlatformType::Facebook);
    offer("buttons/google", PlatformType::Google);
    // Hidden explicitly, whatever state the node had before.
    noLogin->at("buttons/apple")->setActive(false);
}

void LoginPanel::askToSignOut() {
    GUIManager::addPop<PopOk>()->showAsk("lang1558", [](bool yes) {
        if (yes) DataCenterLoginMgr::I().SignOut(false);
    });
}

void LoginPanel::signIn(PlatformType platform) {
    // A tap without a network ends here, so it neither starts a login nor is logged as a choice.
    if (!checkNetwork()) return;
    Authentication::OwnServerLogin::Instance().Login(platform,
                                                     {&DataCenterLoginMgr::I(), &DataCenterLoginMgr::LoginFinish});
    LogEvent::ins().LogIn_choose(enumName(platform));
}

bool LoginPanel::checkNetwork() {
    constexpr float waitSeconds = 3;
    if (UpdateVersion::IsNetworkReachability()) return true;
    // This returns at once; the failure dialog comes later, from the end callback of the waiting
    // screen.
    GameManager::OpenWaiting(waitSeconds, [] { GUIManager::addPop<PopOk>()->show(GWord::SIGN_IN_FAIL()); });
    return false;
}
