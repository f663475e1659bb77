#pragma once

#include <string>

#include "shell/ui/BasePop.h"

class Button;
class Dropdown;
class Image;
class Text;

// The settings: name, sign-in, sound, music and language, and the ways to help, feedback and quitting.
class SettingPanel : public BasePop {
public:
    // The language that the player has chosen; empty until one is stored.
    static std::string CurLanguage();
    void setCurLanguage(const std::string& language);

    void onDestroy() override;

private:
    void setup() override;
    void initSwitch(std::string_view group, bool (*isOn)(), void (*toggle)());
    void initLanguages();
    void showVersion();
    void showName();
    void showLoginState();
    void feedClick();

    Ref<Text> FIELD(nameTxt);
    Ref<Button> FIELD(renameBtn);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(feedBtn);
    Ref<Button> FIELD(quitBtn);
    Ref<Button> FIELD(loginBtn);
    Ref<Button> FIELD(FQABtn);
    Ref<Image> FIELD(loginIcon);
    // Holds the groups "Sound" and "Music", each with the buttons "on" and "off".
    Ref<Node> FIELD(contentTf);
    Ref<Text> FIELD(versionTxt);
    Ref<Dropdown> FIELD(languageSelect);
};
