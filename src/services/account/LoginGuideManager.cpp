/*
 * Opens the sign-in guide for a guest marked as paying.
 */
#include "services/account/LoginGuideManager.h"

#include "data/player/Account.h"
#include "data/player/User.h"
#include "services/ServiceHooks.h"

void LoginGuideManager::TryPop() {
    if (!isPay || DB::Account().IsLogin() || DB::User().IsAutoPopLoginGuidePanel) return;
    // Cleared before opening, so a repeated call stops above even while the guide is up and its
    // saved flag unset.
    isPay = false;
    ServiceHooks::installed().openLoginGuide([] { DB::User().IsAutoPopLoginGuidePanel = true; });
}
