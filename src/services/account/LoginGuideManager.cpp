#include "services/account/LoginGuideManager.h"

#include "data/player/Account.h"
#include "data/player/User.h"
#include "services/account/screens/LoginPanel.h"
#include "shell/ui/GUIManager.h"

void LoginGuideManager::TryPop() {
    if (!isPay || DB::Account().IsLogin() || DB::User().IsAutoPopLoginGuidePanel) return;
    isPay = false;
    GUIManager::addPop<LoginPanel>([] { DB::User().IsAutoPopLoginGuidePanel = true; });
}
