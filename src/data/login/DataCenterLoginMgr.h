#pragma once

#include <memory>
#include <string>

#include "data/sync/DataInfo.h"
#include "platform/core/Ref.h"

class HttpRequest;

namespace Authentication {
enum class PlatformType : int;
struct Data;
struct ServerInfo;
}  // namespace Authentication

// The argument of the event `Guest_Login`.
enum class GuestLoginState { Start, Fail, Success };

// The save's side of the account: it restores the login at start-up, follows up a token login, and signs out.
class DataCenterLoginMgr : public Object {
public:
    static DataCenterLoginMgr& I();

    // The token and user of the current sign-in. Empty after a start with a stored token.
    std::shared_ptr<const Authentication::Data> pAuth;

    // Logs the store in if the device holds a token, and reads every module from the device.
    void Init();

    // The outcome of every token login; `code` 1 is success. `info` may be null.
    void LoginFinish(Authentication::PlatformType platform, int code, const Authentication::ServerInfo* info);
    void SignIn(const std::string& platform);
    // Gives up the read of a running sign-in, without a message.
    void AbortSignIn();
    // Keeps the account on the device, once the saves have been merged.
    void completeSignIn();

    // Deleting the account also wipes the device save, but for its permanent fields.
    void SignOut(bool isDeleteAccount = true);
    // Tells the game that the save was replaced, and rebuilds the board.
    void UpdateDataAll();

    // 0 for Facebook, 1 for Google, 2 for Apple, and -1 for a guest or nobody.
    int GetPlatformID() const;

private:
    void onSaveRead(const std::string& platform, const DataCenter::JsonMembers* save);

    std::shared_ptr<HttpRequest> signReq;
    int signInCount = 0;
};
