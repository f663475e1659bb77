/*
 * Drives the settings block for the account: it shows the user id, copies it, and asks the game
 * server to delete the account once the player has agreed. Deletion runs from askToDelete through
 * requestDeletion to the free function onDeletionReply, with a waiting screen open in between. The
 * two login events lead back to refresh, which keeps the buttons in step with the sign-in.
 */
#include "shell/account/screens/ClearAccount.h"

#include "data/login/DataCenterLoginMgr.h"
#include "data/player/Account.h"
#include "data/sync/DataManager.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/settings/Settings.h"
#include "platform/Host.h"
#include "platform/device/Device.h"
#include "services/http/HttpMgr.h"
#include "services/http/ServerDataHelper.h"
#include "shell/GameManager.h"
#include "shell/dialogs/PopOk.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/ui/GUIManager.h"

COMPONENT(ClearAccount);

namespace {

constexpr const char* idPrefix = "UID: ";
constexpr float patienceSeconds = 10;

struct DeletionBody {
    // The guest account of this device goes along with a social one.
    std::string FIELD(GuestDeviceid);
};

// It belongs to no block: the save must be wiped even if the settings have been closed meanwhile.
void onDeletionReply(HttpRequest&, const HttpResponse* reply) {
    const bool deleted = ServerDataHelper::Parse(reply).succeeded();
    GameManager::CloseWaiting();
    deleted ? DataCenterLoginMgr::I().SignOut(true) : GUIManager::addPop<PopOk>()->show(GWord::DelAccountFail());
}

}  // namespace

void ClearAccount::start() {
    _btnClearAccount->onClick.add({this, &ClearAccount::askToDelete});
    _uidBtn->onClick.add({this, &ClearAccount::copyUserId});
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &ClearAccount::refresh});
    EEvent::ins().On(EEventName::LogOutAccount, {this, &ClearAccount::refresh});
    refresh();
}

void ClearAccount::onDestroy() {
    // Mirrors the two registrations in start, with the same object and methods, so that neither
    // event keeps a handler for a block that is gone.
    EEvent::ins().Off(EEventName::LoginOrDeleteAccount, {this, &ClearAccount::refresh});
    EEvent::ins().Off(EEventName::LogOutAccount, {this, &ClearAccount::refresh});
    abortRequest();
}

void ClearAccount::refresh() {
    const bool isSignedIn = DataManager::I().bLogined;
    _btnClearAccount->setActive(isSignedIn);
    _uidBtn->setActive(isSignedIn);
    // The text is written only while signed in, so after a sign-out it still holds the last id.
    if (isSignedIn) _uidTxt->setText(idPrefix + DB::Account().Userid.Get());
}

void ClearAccount::copyUserId() {
    // The label is the source here: "UID: 123" is copied as "123", which needs the same prefix
    // that refresh put in front.
    Host::device().setClipboard(strings::replaceAll(_uidTxt->text(), idPrefix, ""));
    StoryTip::show(0, GWord::CopySucc());
}

void ClearAccount::askToDelete() {
    GUIManager::addPop<PopOk>()->showAsk(GWord::DelAccountTip(), {this, [this](bool yes) {
                                                                      if (yes) requestDeletion();
                                                                  }});
}

void ClearAccount::requestDeletion() {
    // A finished request stays in `req`, so it is isDone that lets a retry through while a running
    // one blocks it.
    if (req && !req->isDone()) return;
    // If the server stays silent for ten seconds, the end of the wait aborts the request.
    GameManager::OpenWaiting(patienceSeconds, {this, &ClearAccount::abortRequest});
    // An id from 0 up counts as a social sign-in, and then the body names this device.
    const bool isSocial = DataCenterLoginMgr::I().GetPlatformID() >= 0;
    const DeletionBody body{.GuestDeviceid = isSocial ? Host::device().uniqueId : ""};
    HttpFields headers{{"Authorization", "Bearer " + DB::Account().Token.Get()}, {"Content-Type", "application/json"}};
    req = HttpMgr::DeleteSend(Settings::current().gameServer + "/data", std::move(headers), toJsonText(body),
                              onDeletionReply);
}

void ClearAccount::abortRequest() {
    // `req` is null until the first deletion request, and onDestroy comes here even if there was
    // none.
    if (req) req->abort();
}
