/*
 * Starts, restarts and logs in a bare game for the save tests, and gives them a view of the device
 * and the server. A game has to be open before a login, and a login has to come before
 * serverSave() or changeServerSave(), because both look up the save by the current Userid.
 */
#include "SaveFixture.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "data/DBUtils.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/player/Account.h"
#include "data/sync/DataManager.h"
#include "framework/events/EEvent.h"
#include "home/startup/LoginScene.h"
#include "platform/Host.h"
#include "services/login/OwnServerLogin.h"

void SaveTest::open() {
    game.startBare();
    buildEmptyScene();
    DB::Init();
    // Points the save at the test's own server before the login manager starts.
    DataManager::I().SetUrl(Settings::current().gameServer + "/data");
    DataCenterLoginMgr::I().Init();
    DataCfg::Init();
    cf_const::Init();
}

void SaveTest::restart() {
    game.quit();
    open();
}

void SaveTest::switchDevice(const std::string& name) {
    game.changeDevice(name);
    open();
}

void SaveTest::loginAsGuest() {
    DBUtils::CheckGuestLogin();
    settle();
}

void SaveTest::loginWithGoogle() {
    // The account is made directly in the server's store, so no sign-in window is needed.
    // LoginFinish then receives the id and token that belong to it.
    const ServerStore::SignIn account = game.server().store.signIn("google", "the player");
    const Authentication::ServerInfo reply{
        .data = Authentication::Data{.user = Authentication::User{.UserId = account.userId}, .token = account.token}};
    Authentication::OwnServerLogin::Instance();
    DataCenterLoginMgr::I().LoginFinish(Authentication::PlatformType::Google, 1, &reply);
    settle();
}

Preferences& SaveTest::device() {
    return Host::preferences();
}

Json SaveTest::serverSave() {
    return game.server().store.save(DB::Account().Userid);
}

void SaveTest::changeServerSave(const Json& changes) {
    game.server().store.change(DB::Account().Userid, changes);
}

std::vector<std::string> SaveTest::posts() {
    std::vector<std::string> bodies;
    for (const ServerRequest& request : traffic().requests("/data", "POST")) bodies.push_back(request.body);
    return bodies;
}

std::string SaveTest::storedQueue(const std::string& userId, const std::string& module) {
    // The default "none" tells a missing queue from one stored as an empty text.
    return device().getString("DispatchQueueStorage." + userId + "." + module, "none");
}

std::shared_ptr<int> SaveTest::countEvents(EEventName name) {
    // Shared with the handler, which is still registered after this function returns.
    const auto count = std::make_shared<int>();
    EEvent::ins().On(name, [count] { ++*count; });
    return count;
}
