#pragma once

#include "platform/ui/Button.h"
#include "shell/ui/BasePop.h"

namespace Authentication {
enum class PlatformType : int;
}

// The dialog for signing in with a social account, and out again.
class LoginPanel : public BasePop {
public:
    void onDestroy() override;

private:
    void setup() override;
    void refresh();
    void showAccount();
    void showSignIns();
    static void askToSignOut();
    static void signIn(Authentication::PlatformType platform);
    // Without a network, the player is told of the failure after a short wait.
    static bool checkNetwork();

    Ref<Node> FIELD(hasLogin);
    Ref<Node> FIELD(noLogin);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(privacyBtn);
    Ref<Button> FIELD(TermsBtn);
};
