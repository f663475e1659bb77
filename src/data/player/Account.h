#pragma once

#include <string>

#include "data/store/Saved.h"

namespace DataCenter {

class IAccount : public AbsDataModel {
public:
    // The name that the player chose or the social account brought. Screens show `GetName()`.
    Saved<std::string> Name{this, "name", Save, Remote};
    Saved<std::string> Email{this, "email", Save, Remote};
    Saved<std::string> PhotoUrl{this, "photoUrl", Save, Remote};
    Saved<std::string> Providerid{this, "providerid", Save, Remote};
    // The social platform's id of the player, and the game server's.
    Saved<std::string> Uid{this, "uid", Save, Remote};
    Saved<std::string> Userid{this, "userid", Save, Remote};
    Saved<std::string> Deviceid{this, "deviceid", Save, Remote};
    // A secret: never log or report it.
    Saved<std::string> Token{this, "token", Permanent, Local};
    // "Facebook", "Google", "Apple" or "Guest"; empty when signed out.
    Saved<std::string> LoginPlatform{this, "loginPlatform", Permanent, Local};
    Saved<std::string> DefaultName{this, "defaultName", Save, Local};
};

// Who the player is.
class Account final : public IAccount {
public:
    static constexpr const char* USERINVALIDNAME = "Player";

    bool IsLogin() const { return !Token->empty(); }
    // The player's own name, or else one made up on first use.
    std::string GetName();
    bool IsEditorName();
    // Takes over the token and profile of the current sign-in.
    void RefreshAccount();

private:
    void takeOverOldName();
};

}  // namespace DataCenter
