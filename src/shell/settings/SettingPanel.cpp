/*
 * Connects each control of the settings dialog to the part of the game that keeps the setting, and
 * shows the current values. Nothing is held here: switches, language, name and sign-in are read
 * back from their owners on each redraw. A change of language is stored, applied and then
 * announced by an event. Sign-in events redraw the icon and the name for as long as the dialog
 * lives.
 */
#include "shell/settings/SettingPanel.h"

#include "assets/ResourceLoader.h"
#include "data/DB.h"
#include "data/player/Account.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageManager.h"
#include "framework/settings/Settings.h"
#include "framework/time/GTimeServer.h"
#include "platform/Host.h"
#include "platform/core/Lists.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "shell/GameManager.h"
#include "shell/account/screens/LoginPanel.h"
#include "shell/audio/AudioManager.h"
#include "shell/dialogs/RenamePop.h"
#include "shell/ui/GUIManager.h"

COMPONENT(SettingPanel);

using Language::LanguageManager;

namespace {

void openHelp() {
    // The address is put together on each tap, so the help opens in the language in use at that
    // time.
    Host::device().openUrl(
        Settings::current().helpUrl +
        "/.faq/style2/index.html#/?platform=And&defaultLang=en-US&lang=" + LanguageManager::Instance().Language());
}

}  // namespace

void SettingPanel::setup() {
    feedBtn->onClick.add({this, &SettingPanel::feedClick});
    closeBtn->onClick.add({this, &SettingPanel::close});
    quitBtn->onClick.add(&GUIManager::askToQuit);
    initSwitch("Sound", AudioManager::IsSoundOn, AudioManager::SetSoundSwitch);
    initSwitch("Music", AudioManager::IsMusicOn, AudioManager::SetMusicSwitch);
    initLanguages();
    showVersion();
    showName();

    // The rename dialog gets showName as its callback, so that a new name can appear here without
    // opening the settings again.
    renameBtn->onClick.add({this, [this] { GUIManager::addPop<RenamePop>({this, &SettingPanel::showName}); }});
    FQABtn->onClick.add(&openHelp);
    loginBtn->onClick.add([] { GUIManager::addPop<LoginPanel>(); });
    showLoginState();
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &SettingPanel::showLoginState});
    EEvent::ins().On(EEventName::LogOutAccount, {this, &SettingPanel::showLoginState});
}

void SettingPanel::onDestroy() {
    // The event hub outlives the dialog, so each binding made in setup() has to be taken back
    // here.
    EEvent::ins().Off(EEventName::LoginOrDeleteAccount, {this, &SettingPanel::showLoginState});
    EEvent::ins().Off(EEventName::LogOutAccount, {this, &SettingPanel::showLoginState});
}

// The toggle takes no target value, it just flips. Hence both buttons share one handler: "on" is
// visible while the setting is on, and a tap on it switches it off.
void SettingPanel::initSwitch(std::string_view group, bool (*isOn)(), void (*toggle)()) {
    const Ref<Button> on = contentTf->at(group)->get<Button>("on");
    const Ref<Button> off = contentTf->at(group)->get<Button>("off");
    // Captures by value, because the handlers run long after this function has returned and its
    // locals are gone.
    const auto showState = [=] {
        on->setActive(isOn());
        off->setActive(!isOn());
    };
    const Callback<> flip = [=] {
        toggle();
        // Reads the setting again instead of assuming that the flip took effect.
        showState();
    };
    on->onClick.add(flip);
    off->onClick.add(flip);
    showState();
}

void SettingPanel::initLanguages() {
    const LanguageManager& languages = LanguageManager::Instance();
    const std::vector<std::string> identities = languages.GetLanguagesName();
    // A stored language may since have left the list.
    if (!lists::contains(identities, CurLanguage())) setCurLanguage(languages.Language());

    languageSelect->setOptions(languages.GetLanguagesDescribe());
    // The names and the descriptions must come in the same order, since the position in one
    // selects the entry in the other. Setting the value silently keeps the first display from
    // counting as a choice.
    languageSelect->setValueWithoutNotify(
        static_cast<int>(std::ranges::find(identities, CurLanguage()) - identities.begin()));
    // The listener holds its own copy of the names, matching the options as they were filled in.
    languageSelect->onValueChanged.add({this, [this, identities](int index) { setCurLanguage(identities.at(index)); }});
}

std::string SettingPanel::CurLanguage() {
    return Host::preferences().getString(LanguageManager::LanguageIdentify);
}

void SettingPanel::setCurLanguage(const std::string& language) {
    // Stored and applied before the event, so that its listeners already find the new language.
    // The version line has a translated word in it and is written again too.
    Host::preferences().setString(LanguageManager::LanguageIdentify, language);
    LanguageManager::Instance().setLanguage(std::string(language));
    showVersion();
    EEvent::ins().Emit(EEventName::OnLanguageChange);
}

// The space tells support, without troubling the player, that the device's own clock is trusted.
void SettingPanel::showVersion() {
    // With the word "Version" and 1.2.0 this reads "Version: 1.2.0" when local time may be used
    // and "Version:1.2.0" when not.
    versionTxt->setText(GWord::Version() + (GTimeServer::CanUseLocalTime() ? ": " : ":") + Host::device().appVersion);
}

void SettingPanel::showName() {
    nameTxt->setText(DB::Account().GetName());
}

void SettingPanel::showLoginState() {
    const std::string& platform = DB::Account().LoginPlatform;
    // A guest is signed in but has no platform to show, so the icon stays hidden as it does when
    // signed out.
    const bool hasPlatform = DB::Account().IsLogin() && platform != "Guest";
    loginIcon->setActive(hasPlatform);
    if (hasPlatform) loginIcon->setSprite(ResourceLoader::Load<Sprite>("Textures/Login/" + platform + "Icon"));
    // Signing in may have brought another save, and its name.
    showName();
}

void SettingPanel::feedClick() {
    GameManager::SendMail();
    close();
}
