/*
 * Settles which name the player has, and copies the current sign-in into the account. A chosen
 * name wins over the made-up one, and a name left in the old preference is moved into `Name`
 * before either is read.
 */
#include "data/player/Account.h"

#include "data/login/DataCenterLoginMgr.h"
#include "data/records/Authentication.h"
#include "platform/Host.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"

namespace DataCenter {
namespace {

constexpr const char* oldNameKey = "User.name";

// The time's digits, less the first two, which every player would share.
std::string makeDefaultName() {
    constexpr size_t shortenFrom = 8;
    // Adding 500 before dividing rounds to the nearest second. 1712345678 ends up as
    // "Player12345678".
    std::string digits = std::to_string((Host::clock().utcMilliseconds() + 500) / 1000);
    if (digits.size() >= shortenFrom) digits.erase(0, 2);
    return Account::USERINVALIDNAME + digits;
}

void update(Saved<std::string>& field, const std::string& value) {
    if (field != value) field = value;
}

}  // namespace

std::string Account::GetName() {
    if (IsEditorName()) return Name;
    if (DefaultName->empty()) DefaultName = makeDefaultName();
    return DefaultName;
}

bool Account::IsEditorName() {
    takeOverOldName();
    return !Name->empty();
}

void Account::takeOverOldName() {
    const std::string oldName = Host::preferences().getString(oldNameKey);
    if (oldName.empty()) return;
    Name = oldName;
    // Emptied so that the move happens once; otherwise the old name would overwrite a newer one on
    // every call.
    Host::preferences().setString(oldNameKey, "");
}

void Account::RefreshAccount() {
    const auto signIn = DataCenterLoginMgr::I().pAuth;
    if (!signIn || !signIn->user) return;
    const Authentication::User& user = *signIn->user;
    Token = signIn->token;
    update(Email, user.Email);
    update(PhotoUrl, user.PhotoUrl);
    update(Providerid, user.ProviderId);
    update(Userid, user.UserId);
    update(Uid, user.ExternalId);
    // A sign-in without a display name keeps the present one.
    if (!user.DisplayName.empty()) update(Name, user.DisplayName);
    update(Deviceid, Host::device().uniqueId);
}

}  // namespace DataCenter
