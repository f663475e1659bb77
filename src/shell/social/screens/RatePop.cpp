/*
 * Adds to the player's RateCount according to the button and closes; the close and later buttons
 * share one handler.
 */
#include "shell/social/screens/RatePop.h"

#include "data/player/User.h"
#include "shell/GameManager.h"

COMPONENT(RatePop);

void RatePop::setup() {
    closeButton->onClick.add({this, &RatePop::btnClose});
    nextButton->onClick.add({this, &RatePop::btnClose});
    rateButton->onClick.add({this, &RatePop::rate});
}

void RatePop::btnClose() {
    DB::User().RateCount += 1;
    close();
}

void RatePop::rate() {
    GameManager::DoGoStore(true);
    DB::User().RateCount += 2;
    close();
}
