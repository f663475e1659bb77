#pragma once

#include "platform/scene/Component.h"

class Image;
class Text;

// A short full-screen ad for the game itself. It can be closed at any time. Its template has the states "rewarded",
// for one that pays, and "watched", once it has run to its end.
class HouseAd : public Component {
public:
    // Only a rewarded ad has an `onWatched`.
    void play(Callback<> onWatched, Callback<> onClosed);

private:
    void showProgress(float secondsLeft);
    void finish();
    void close();

    float FIELD(length, 5);
    Ref<Image> FIELD(progress);
    Ref<Text> FIELD(secondsTxt);
    Callback<> HANDLER(close);

    Callback<> watched;
    Callback<> closed;
};
