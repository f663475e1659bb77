/*
 * Declares one entry of the board chooser, whose public surface is the single call show. The rest
 * is private and shares the state kept here: the record, the config row, the chooser and a tween.
 * Tween is included in full because it is a member by value, while the classes that sit behind
 * pointers and references are only named.
 */
#pragma once

#include <memory>

#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"

class AbLoading;
class BattleAreaChoose;
class Button;
class Image;
class Slider;
class Text;
struct BattleAreaData;
struct cfbt_battleArea;

// One board of the chooser. An available one downloads its pictures before it offers to start.
class BattleAreaItem : public Component {
public:
    // Without a record, the board is locked.
    void show(std::shared_ptr<BattleAreaData> record, const cfbt_battleArea& row, const Ref<BattleAreaChoose>& chooser);

private:
    void setUnlock();
    void setLock();
    void loadIcon(Callback<> onShown);
    void onProgress(float progress);
    void onLoadFailed();
    void showReady();
    void startCountdown();
    void onTimeUp();
    void offerGuide();
    void startClick();

    Ref<Image> FIELD(iconImg);
    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(timeTxt);
    Ref<Slider> FIELD(loadProSlider);
    Ref<Text> FIELD(loadTipTxt);
    Ref<Button> FIELD(startBtn);
    Ref<Button> FIELD(tipBtn);
    Ref<Node> FIELD(lockObj);
    Ref<Node> FIELD(timeObj);
    Ref<Node> FIELD(reopenObj);
    Ref<AbLoading> FIELD(abLoading);

    std::shared_ptr<BattleAreaData> data;
    // Not owned, and null until it is set, so the config row has to outlive its use here.
    const cfbt_battleArea* cfg = nullptr;
    Ref<BattleAreaChoose> battleAreaChoose;
    Tween timeSceneTw;
    bool hasFailed = false;
};
