/*
 * Shows the device's save and the server's side by side and reports which one the player wants to
 * go on with. Init fills both loginUserInfo halves with the same routine. A tap on one half fires
 * its clickAction, which uncovers the OK button, then marks that half and unmarks its brother.
 * Confirming hands the choice to callback, while leaving in another way runs closeClickCallback
 * instead. That second callback is emptied before it is called or dropped, which keeps the two
 * outcomes apart.
 */
#include "shell/login/screens/LoginDataCompare.h"

#include "assets/ResourceLoader.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "data/records/Authentication.h"
#include "enums/TeacherType.h"
#include "framework/language/GWord.h"
#include "platform/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(loginUserInfo);
COMPONENT(LoginDataCompare);

void loginUserInfo::Init(const std::string& LoginPlatform, const DataCenter::User& userData, int roomCount) {
    // Three cases: an empty name is the device's save, with no picture and "LocalData"; a guest
    // has no picture but still "ServerData"; another platform gets its own picture as well as
    // "ServerData".
    const bool isSocial = !LoginPlatform.empty() && LoginPlatform != enumName(Authentication::PlatformType::Guest);
    titleImg->setActive(isSocial);
    if (isSocial) titleImg->setSprite(ResourceLoader::Load<Sprite>("Textures/Login/" + LoginPlatform + "Title"));
    titleTxt->setKey(LoginPlatform.empty() ? "LocalData" : "ServerData");

    levelTxt->setText(fmt::format("{} {}", GWord::get("Level"), userData.Level));
    roomTxt->setText(std::to_string(roomCount));
    gemTxt->setText(std::to_string(userData.getItem(MyItemType::Gems)));
    goldTxt->setText(std::to_string(userData.getItem(MyItemType::Gold)));
    energyTxt->setText(std::to_string(userData.getItem(MyItemType::Energy)));
}

void loginUserInfo::start() {
    // Applies the stored choice to the box, so a half that nobody has chosen starts with its box
    // hidden.
    setChoose(isChoose);
    chooseBtn->setInteractable(canClick);
    chooseBtn->onClick.add({this, &loginUserInfo::onClick});
}

void loginUserInfo::onClick() {
    clickAction();
    setChoose(true);
    // Both halves start unchosen and each tap clears the other one, so two are never marked
    // together by tapping.
    brotherInfo->setChoose(false);
}

void loginUserInfo::setChoose(bool isTrue) {
    isChoose = isTrue;
    chooseBox->setActive(isTrue);
}

void LoginDataCompare::Init(const std::string& LoginPlatform_online, const std::string& LoginPlatform_local,
                            const DataCenter::User& online_user, const DataCenter::User& local_user,
                            int remoteRoomCount) {
    localUser->Init(LoginPlatform_local, local_user, DB::Ancient().getFinishRoomCount());
    remoteUser->Init(LoginPlatform_online, online_user, remoteRoomCount);
}

void LoginDataCompare::setup() {
    closeBtn->onClick.add({this, &LoginDataCompare::close});
    localUser->clickAction.add({this, &LoginDataCompare::showOkButton});
    remoteUser->clickAction.add({this, &LoginDataCompare::showOkButton});
    // Hidden until a half is tapped, so confirm() can't be reached through this button without a
    // choice.
    okBtn->setActive(false);
    okBtn->onClick.add({this, &LoginDataCompare::confirm});
    // A guide's overlay would keep the player from answering.
    TeacherManager::ins().finishSpecial(TeacherType::Invalid);
}

void LoginDataCompare::showOkButton() {
    okBtn->setActive(true);
}

void LoginDataCompare::confirm() {
    // A second tap while the dialog is closing would otherwise report the choice twice.
    if (isClosing) return;
    // close() runs whatever is stored here, so it has to be emptied first or the confirmed choice
    // would also count as leaving without one.
    closeClickCallback = {};
    close();
    callback(remoteUser->getChoose());
}

void LoginDataCompare::close() {
    // The exchange empties the member before the call, so the later onDestroy() finds nothing left
    // to run. After confirm() the callback called here is an empty one.
    std::exchange(closeClickCallback, {})();
    BasePop::close();
}

// A pop can also be swept away without being closed. A quit merely forgets the sign-in.
void LoginDataCompare::onDestroy() {
    if (!Engine::isQuitting()) std::exchange(closeClickCallback, {})();
}
