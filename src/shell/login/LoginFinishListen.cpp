/*
 * Settles which save holds after a login, starting from the event that brings the server's
 * documents. An empty save leads straight to an upload of the device's data; otherwise
 * _DownloadDoc builds the server's modules, compares the progress, and either uploads or lets the
 * player choose. The shared pAuth stands for the current sign-in, and the steps that run later
 * check it first. Success ends in completeSignIn; a failed upload or a closed choice ends in
 * SignOut.
 */
#include "shell/login/LoginFinishListen.h"

#include "data/login/DataCenterLoginMgr.h"
#include "data/player/Account.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "data/records/Authentication.h"
#include "data/sync/DataManager.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/dialogs/PopOk.h"
#include "shell/login/screens/LoginDataCompare.h"
#include "shell/ui/GUIManager.h"

using namespace DataCenter;

COMPONENT(LoginFinishListen);

namespace {

constexpr float uploadPatienceSeconds = 60;

// The values by which two saves count as the same progress.
std::array<int, 6> progressOf(const User& user, const Ancient& rooms) {
    // All six values must be equal. A difference in anything else raises no question, and the
    // device's save is uploaded.
    return {user.getItem(MyItemType::Gold2), user.Level,
            rooms.getFinishRoomCount(),      user.getItem(MyItemType::Gems),
            user.getItem(MyItemType::Gold),  user.getItem(MyItemType::Energy)};
}

const Authentication::Data& signIn() {
    return checked::require(DataCenterLoginMgr::I().pAuth, "the sign-in");
}

void logStoreIn() {
    DataManager::I().Logined(signIn().token, signIn().user->UserId);
}

}  // namespace

// Works only between the filling of serverModules in _DownloadDoc and its clearing. The cast
// relies on each entry having been created by the handle of the same name.
template <class Module>
const Module& LoginFinishListen::fromServer() const {
    return static_cast<const Module&>(*serverModules.at(std::string(nameOf<Module>())));
}

void LoginFinishListen::onCreate() {
    EEvent::ins().On(EEventName::LoginFinishReadData, {this, &LoginFinishListen::LoginFinishReadData});
}

void LoginFinishListen::LoginFinishReadData(const JsonMembers& save) {
    if (save.empty()) {
        _UploadDoc();
    } else {
        _DownloadDoc(save);
    }
    // This goes out once the work has been started; the upload's reply or the player's choice may
    // still be to come.
    EEvent::ins().Emit(EEventName::Guest_Login, GuestLoginState::Success);
}

void LoginFinishListen::_UploadDoc() {
    const bool isGuest = DB::Account().LoginPlatform == enumName(Authentication::PlatformType::Guest);
    // A guest's upload runs quietly: no waiting screen here, and no dialog if it fails.
    if (!isGuest) GameManager::OpenWaiting(uploadPatienceSeconds);
    logStoreIn();
    // The callback keeps the sign-in it was started for, to compare it with the one that is
    // current when the reply comes.
    DataManager::I().UploadDataAllToRemote([isGuest, auth = DataCenterLoginMgr::I().pAuth](bool accepted) {
        DataCenterLoginMgr& login = DataCenterLoginMgr::I();
        // A newer sign-in has taken over, and the outcome is its to tell.
        if (login.pAuth && login.pAuth != auth) return;
        GameManager::CloseWaiting();
        // Without a pAuth the sign-in was dropped during the upload, so even an accepted upload
        // does not complete it.
        if (accepted && login.pAuth) {
            login.completeSignIn();
            EEvent::ins().Emit(EEventName::LoginOrDeleteAccount);
            return;
        }
        if (!isGuest) GUIManager::addPop<PopOk>()->show(GWord::SIGN_IN_FAIL());
        login.SignOut(false);
    });
}

void LoginFinishListen::_DownloadDoc(const JsonMembers& save) {
    // Drops what an earlier login may have left, such as one whose choice was closed.
    serverModules.clear();
    for (const auto& [name, handle] : DataManager::I().DictCls) {
        const std::shared_ptr<Json> document = save.valueOr(name);
        const JsonMembers unsent = handle->uploads.unsentOf(signIn().user->UserId);
        // Changes that this user has not yet sent are merged into the server's document. A module
        // that the server lacks gets a fresh object, so later lookups by name find each one.
        serverModules.add(name, document ? handle->CreateFrom(*overlay(*document, unsent)) : handle->Create());
    }
    GameManager::CloseWaiting();
    if (progressOf(DB::User(), DB::Ancient()) == progressOf(fromServer<User>(), fromServer<Ancient>())) {
        _UploadDoc();
    } else {
        askPlayer();
    }
}

void LoginFinishListen::askPlayer() {
    const Ref<LoginDataCompare> pop = GUIManager::addPop<LoginDataCompare>();
    LogEvent::ins().Login_Data_Now(DB::User());
    pop->Init(DB::Account().LoginPlatform, "", fromServer<User>(), DB::User(),
              fromServer<Ancient>().getFinishRoomCount());
    pop->callback = {this, &LoginFinishListen::onChoice};
    pop->closeClickCallback = [] { DataCenterLoginMgr::I().SignOut(false); };
}

void LoginFinishListen::onChoice(bool isServerChosen) {
    // The sign-in may have ended while the dialog was open, and signIn() requires one.
    if (!DataCenterLoginMgr::I().pAuth) return;
    // Logged before the choice is carried out, because takeServerSave overwrites the device's data
    // and clears serverModules.
    LogEvent::ins().LogIn_Data_Choose(isServerChosen ? fromServer<User>() : DB::User(), !isServerChosen);
    if (isServerChosen) {
        takeServerSave();
    } else {
        _UploadDoc();
    }
}

void LoginFinishListen::takeServerSave() {
    logStoreIn();
    for (const auto& [name, handle] : DataManager::I().DictCls) {
        // The lookup holds because _DownloadDoc filled the map from the same DictCls. The map may
        // be cleared only after this loop.
        handle->SetData(*serverModules.at(name));
        handle->WriteLocalData();
    }
    serverModules.clear();
    DataCenterLoginMgr::I().completeSignIn();
    DataCenterLoginMgr::I().UpdateDataAll();
}
