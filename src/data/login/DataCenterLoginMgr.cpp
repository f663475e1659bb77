/*
 * Takes an account from a platform's login outcome to a save that is ready to merge, and back out
 * again. `LoginFinish` keeps the token, `SignIn` reads the account's save with it, and
 * `onSaveRead` either announces that save or undoes the attempt through `SignOut`. The three share
 * `pAuth`, the running request and an attempt number. `completeSignIn` has to wait for the merge,
 * as it is the step here that saves the platform.
 */
#include "data/login/DataCenterLoginMgr.h"

#include "data/SaveHooks.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/Products.h"
#include "data/player/Account.h"
#include "data/records/Authentication.h"
#include "data/sync/DataManager.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "platform/Host.h"
#include "platform/net/HttpRequest.h"
#include "platform/vendors/AnalyticsService.h"

using Authentication::PlatformType;

namespace {

constexpr const char* abortTag = "AbortRequest";
constexpr int noSocialPlatform = -1;

PerRun<DataCenterLoginMgr> instance;

// A guest, an empty name and an unknown one all give -1, which callers read as "not a social
// sign-in".
int platformId(std::string_view name) {
    for (const PlatformType social : {PlatformType::Facebook, PlatformType::Google, PlatformType::Apple}) {
        if (strings::equalsIgnoringCase(name, enumName(social))) return static_cast<int>(social);
    }
    return noSocialPlatform;
}

// A guest never asked to sign in, so is not told.
void reportFailure(bool isSocial) {
    if (isSocial) {
        SaveHooks::installed().showMessage(GWord::SIGN_IN_FAIL());
    } else {
        EEvent::ins().Emit(EEventName::Guest_Login, GuestLoginState::Fail);
    }
}

void wipeSave(const std::string& userId) {
    DataManager& store = DataManager::I();
    store.discardQueues(userId);
    store.InitLocalDataAll();
    store.DelLocalDataAll();
    store.ReadPermanentDataAll();
    Host::analytics().setAccountId("");
}

}  // namespace

DataCenterLoginMgr& DataCenterLoginMgr::I() {
    return *instance;
}

// The account is read first and by itself, because its token decides whether the store is logged
// in before the modules are loaded. The upload queues start last, when the modules have been read.
void DataCenterLoginMgr::Init() {
    signReq = nullptr;
    DataCenter::Account& account = DB::Account();
    account.Asse->ReadLocalData();
    if (account.IsLogin()) DataManager::I().Logined(account.Token, account.Userid);
    DataManager::I().LoadLocalData();
    // What the last run left unsent goes now, and not only when its module next changes.
    if (account.IsLogin()) {
        for (const auto& [name, handle] : DataManager::I().DictCls) handle->uploads.DequeueEnabled();
    }
}

void DataCenterLoginMgr::LoginFinish(PlatformType platform, int code, const Authentication::ServerInfo* info) {
    if (code == DataCenter::DataInfo::SuccessCode) {
        // A success without `info` or its data leaves `pAuth` null, and `SignIn` then reports it
        // as a failed login.
        pAuth = info && info->data ? std::make_shared<Authentication::Data>(*info->data) : nullptr;
        SignIn(enumName(platform));
        return;
    }
    SaveHooks::installed().closeWaiting();
    // An aborted login only closes the waiting display; a guest's failure goes out as an event,
    // the others as a message.
    if (platform != PlatformType::Abort) reportFailure(platform != PlatformType::Guest);
}

void DataCenterLoginMgr::SignIn(const std::string& platform) {
    if (!pAuth || pAuth->token.empty() || !pAuth->user) {
        pAuth = nullptr;
        SaveHooks::installed().closeWaiting();
        reportFailure(platformId(platform) != noSocialPlatform);
        return;
    }
    // In memory only: a sign-in that is never completed must leave no trace on the device.
    DB::Account().LoginPlatform.Edit() = platform;
    // Each read carries the number of its attempt. If a second sign-in starts during the first
    // read, `signInCount` goes from 1 to 2, and the first answer, still holding 1, is dropped.
    // Otherwise it would clear the newer request and could sign the player out.
    const auto onRead = [this, platform, attempt = ++signInCount](const DataCenter::JsonMembers* save) {
        if (attempt == signInCount) onSaveRead(platform, save);
    };
    signReq = DataManager::I().HttpGet(pAuth->token, {this, onRead});
}

void DataCenterLoginMgr::onSaveRead(const std::string& platform, const DataCenter::JsonMembers* save) {
    // The tag must be read before the request is let go on the next line.
    const bool wasAborted = signReq && signReq->tag == abortTag;
    signReq = nullptr;
    // A `SignOut` during the read empties `pAuth`, so a save that arrives after it is not
    // announced.
    if (save && pAuth) {
        EEvent::ins().Emit(EEventName::LoginFinishReadData, *save);
        SaveHooks::installed().signInRead();
        return;
    }
    // This empties `LoginPlatform`, so the choice of report below relies on the `platform`
    // argument.
    SignOut(false);
    SaveHooks::installed().closeWaiting();
    if (!wasAborted) reportFailure(platformId(platform) != noSocialPlatform);
}

void DataCenterLoginMgr::AbortSignIn() {
    if (!signReq) return;
    // Tagged before the abort, so that `onSaveRead` finds the mark even if the abort calls back at
    // once.
    signReq->tag = abortTag;
    signReq->abort();
}

void DataCenterLoginMgr::completeSignIn() {
    DB::Account().LoginPlatform.Save();
    DB::Account().RefreshAccount();
}

void DataCenterLoginMgr::SignOut(bool isDeleteAccount) {
    DataCenter::Account& account = DB::Account();
    // Worked out before the logout below. A store that is logged in names the user itself;
    // otherwise the id kept with the account is used.
    const std::string userId = DataManager::I().bLogined ? DataManager::I().sUid : account.Userid.Get();
    account.Token = "";
    pAuth = nullptr;
    DataManager::I().Logout();
    SaveHooks::installed().signedOut();
    account.LoginPlatform = "";

    if (isDeleteAccount) {
        wipeSave(userId);
        UpdateDataAll();
    } else {
        EEvent::ins().Emit(EEventName::LogOutAccount);
    }
}

// The bag slots and the holder are set before the event and the hook, so that whoever rebuilds
// from the save sees the final values.
void DataCenterLoginMgr::UpdateDataAll() {
    DB::Battle().raiseBagSlotsToStart();
    DB::Products().setCommonHolder(BattleType::battle);
    EEvent::ins().Emit(EEventName::LoginOrDeleteAccount);
    SaveHooks::installed().saveReplaced();
}

int DataCenterLoginMgr::GetPlatformID() const {
    return platformId(DB::Account().LoginPlatform.Get());
}
