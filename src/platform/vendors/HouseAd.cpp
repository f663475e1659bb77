/*
 * Runs a countdown tween that fills the progress picture, then marks the ad as watched; closing it
 * ends the tween and reports back.
 */
#include "platform/vendors/HouseAd.h"

#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(HouseAd);

void HouseAd::play(Callback<> onWatched, Callback<> onClosed) {
    watched = std::move(onWatched);
    closed = std::move(onClosed);
    self().setState("rewarded", static_cast<bool>(watched));
    showProgress(length);
    tween::number(this, length, 0, length, {this, &HouseAd::showProgress})
        .ease(Ease::Linear)
        .onComplete({this, &HouseAd::finish});
}

// With a `length` of 5 and 3.2 seconds left, the fill is 0.36 and the text "4".
void HouseAd::showProgress(float secondsLeft) {
    progress->setFillAmount(1 - secondsLeft / length);
    secondsTxt->setText(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
}

void HouseAd::finish() {
    self().setState("watched");
    watched();
}

void HouseAd::close() {
    // Stops the countdown, so an ad closed early does not reach `finish`.
    tween::killAll(this);
    self().destroy();
    std::exchange(closed, {})();
}
