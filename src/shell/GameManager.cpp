/*
 * Offers game-wide helpers to the rest of the game: the level-up test, one shared waiting dialog,
 * and links that the device opens for the store, feedback mail and legal pages. The dialog is held
 * in `waitingPop` from `OpenWaiting` until `CloseWaiting`, so callers needn't pass it around.
 */
#include "shell/GameManager.h"

#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "framework/settings/Settings.h"
#include "platform/Host.h"
#include "platform/device/Device.h"
#include "platform/net/Url.h"
#include "shell/dialogs/WaitingPop.h"
#include "shell/ui/GUIManager.h"

namespace {

PerRun<Ref<WaitingPop>> waitingPop;

std::string feedbackBody() {
    const Device& device = Host::device();
    const std::string& userId = DB::Account().Userid.Get();
    return fmt::format(
        "My Suggestion/Feedback is\n\n\n\n\n"
        "Please don't delete the information below\n"
        "=========\n"
        "GameName: {}\n"
        "GameVersion: {}\n"
        "Device Model: {}\n"
        "Platform: Android\n"
        "OSversion: {}\n"
        "UID:{}\n"
        "Distinct id: {}\n"
        "Region: {}\n"
        "=========\n"
        "Please don't delete the information above\n",
        device.productName, device.appVersion, device.model, device.operatingSystem,
        userId.empty() || userId == "null" ? "Unknown" : userId, device.uniqueId, device.systemLanguage);
}

}  // namespace

int GameManager::MaxLevel() {
    return DataCenter::User::MaxLevel();
}

bool GameManager::canLevelUp(float& pro) {
    const int level = DB::User().Level;
    const cfbt_levelExp* row = DataCfg::cfbt_levelExps().find(level);
    // A missing row or a goal of 0 gives progress 0, which also avoids a division by zero.
    const bool hasGoal = row && row->exp > 0;
    pro = hasGoal ? static_cast<float>(DB::User().getItem(MyItemType::Star)) / static_cast<float>(row->exp) : 0;
    // `pro` isn't capped: 30 stars for a goal of 20 give 1.5. At the top level the answer is false
    // however many stars there are.
    return level != MaxLevel() && pro >= 1;
}

bool GameManager::canLevelUp() {
    float pro = 0;
    return canLevelUp(pro);
}

// A call while the dialog is open reuses it with the new `closeTime`. `endCall` is taken only when
// a new dialog is made.
void GameManager::OpenWaiting(float closeTime, Callback<> endCall) {
    // One that has just timed out is on its way off the screen, and would block nothing.
    if (!*waitingPop || (*waitingPop)->isClosing) *waitingPop = GUIManager::addPop<WaitingPop>(std::move(endCall));
    (*waitingPop)->show(closeTime);
}

void GameManager::CloseWaiting() {
    // The holder is emptied before closing, so a repeated call does nothing.
    if (const Ref<WaitingPop> pop = std::exchange(*waitingPop, nullptr)) pop->close();
}

void GameManager::DoGoStore(bool) {
    const Settings& settings = Settings::current();
    // The id joins an existing query with "&", or starts one with "?".
    const char joint = strings::contains(settings.storeUrl, "?") ? '&' : '?';
    Host::device().openUrl(fmt::format("{}{}id={}", settings.storeUrl, joint, Url::encode(settings.applicationId)));
}

void GameManager::SendMail() {
    Device& device = Host::device();
    const std::string subject = fmt::format("{0}({1})'s feedback", device.productName, device.appVersion);
    // Subject and body are encoded separately, since their spaces, line breaks and any "&" would
    // otherwise break the link.
    device.openUrl(fmt::format("mailto:{0}?subject={1}&body={2}", Settings::current().supportMail, Url::encode(subject),
                               Url::encode(feedbackBody())));
}

void GameManager::ShowPrivacy() {
    Host::device().openUrl(Settings::current().privacyUrl);
}

void GameManager::ShowTermsOfUse() {
    Host::device().openUrl(Settings::current().termsUrl);
}
