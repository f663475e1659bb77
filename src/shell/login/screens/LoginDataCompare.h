#pragma once

#include <string>

#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;

namespace DataCenter {
class User;
}

// One of the two saves in the comparison. Tapping it chooses it.
class loginUserInfo : public Component {
public:
    // The device's side has no platform.
    void Init(const std::string& LoginPlatform, const DataCenter::User& userData, int roomCount);
    void setChoose(bool isTrue);
    bool getChoose() const { return isChoose; }

    void start() override;

    Signal<> clickAction;

private:
    void onClick();

    Ref<Button> FIELD(chooseBtn);
    Ref<Node> FIELD(chooseBox);
    Ref<Image> FIELD(titleImg);
    Ref<Text> FIELD(titleTxt);
    Ref<Text> FIELD(levelTxt);
    Ref<Text> FIELD(roomTxt);
    Ref<Text> FIELD(gemTxt);
    Ref<Text> FIELD(goldTxt);
    Ref<Text> FIELD(energyTxt);
    bool FIELD(canClick, true);
    Ref<loginUserInfo> FIELD(brotherInfo);

    bool isChoose = false;
};

// Asks the player whether to go on with the device's save or the server's.
class LoginDataCompare : public BasePop {
public:
    void Init(const std::string& LoginPlatform_online, const std::string& LoginPlatform_local,
              const DataCenter::User& online_user, const DataCenter::User& local_user, int remoteRoomCount);
    void close() override;
    void onDestroy() override;

    // Exactly one of these runs: the first with whether the server's save was chosen, the second without a choice.
    Callback<bool> callback;
    Callback<> closeClickCallback;

private:
    void setup() override;
    void showOkButton();
    void confirm();

    Ref<loginUserInfo> FIELD(localUser);
    Ref<loginUserInfo> FIELD(remoteUser);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(okBtn);
};
