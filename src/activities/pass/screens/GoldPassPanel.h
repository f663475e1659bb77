#pragma once

#include <vector>

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

class Image;
class RecyclingList;
class Text;
struct cfbt_pass;

// The levels of the gold pass: the level worked on, its progress, and a row for each level.
class GoldPassPanel : public Component {
public:
    void start() override;
    void onDestroy() override;

    // Moves the bar to the points gathered; `isMove` also scrolls to the level reached.
    void SetLevelView(bool isMove);
    void refreshRows();

private:
    void fill();
    void ProgressAni(float start, float end);

    Ref<RecyclingList> FIELD(list);
    Ref<Text> FIELD(curLevelText);
    Ref<Image> FIELD(progressBar);

    std::vector<const cfbt_pass*> rows;
    bool onceOpen = true;
    int lastLevel = 0;
    Tween tw;
    Tween scrollTw;
};
