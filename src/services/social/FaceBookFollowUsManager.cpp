#include "services/social/FaceBookFollowUsManager.h"

#include "config/cf_const.h"
#include "data/player/User.h"
#include "services/ServiceHooks.h"

bool FaceBookFollowUsManager::IsOpenActivity() const {
    return DB::User().Level >= cf_const::values().facebookFollowUsOpenLevel;
}

bool FaceBookFollowUsManager::IsGetActivityReward() const {
    return DB::User().IsGetFaceBookFollowUsReward;
}

bool FaceBookFollowUsManager::isAutoPop() const {
    return DB::User().IsAutoPopFaceBookFollowUs;
}

bool FaceBookFollowUsManager::TryPop() const {
    if (!IsOpenActivity() || IsGetActivityReward() || isAutoPop()) return false;
    // It is marked as shown only when it comes up, and the chain may run again before that.
    ServiceHooks::installed().queueFollowUs();
    return true;
}
