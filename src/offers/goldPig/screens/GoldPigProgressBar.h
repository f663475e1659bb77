#pragma once

#include <optional>

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

class Image;
class Slider;

// Slides onto the board to show what an order has put into the gold pig, and pops the pig once it is full.
class GoldPigProgressBar : public Component {
public:
    void Show(int amount);
    // While the pig is not full.
    static bool canPop();
    // The two gears: the least that can be taken, and the most it holds.
    static int gear(int index);

    void onDestroy() override { aniSquence.kill(); }

private:
    void onSlideEnd();

    Ref<Image> FIELD(handle);
    Ref<Node> FIELD(ImageObj);
    OptionalRef<Node> FIELD(skeleton);
    OptionalRef<Slider> FIELD(progress);
    Sequence aniSquence;
    std::optional<Vec2> restPosition;
    int curGoldPigAmount = 0;
};
