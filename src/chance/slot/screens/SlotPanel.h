#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chance/slot/SlotDataManager.h"
#include "config/RewardData.h"
#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Animator;
class Button;
class Image;
class Text;
enum class MyItemType : int;

// One reel of the slot machine. Its skin is the symbol that it rests on; while it loops, symbols flicker past.
class SlotReel : public Component {
public:
    // "0" to "6".
    void setSkin(const std::string& skin);
    // Back to rest on the skin, showing it.
    void initialize();
    const std::string& skin() const { return _skin; }
    const Ref<Animator>& animator() const { return anim; }

    void update() override;

private:
    Ref<Animator> FIELD(anim);
    Ref<Image> FIELD(symbol);
    // The seconds between two flickering symbols.
    float FIELD(flickerSeconds, 0.07f);

    std::string _skin = "0";
    float sinceFlicker = 0;
};

// The slot machine: one free spin, which a special order gives. The reels turn for some seconds, and what they stop on
// pays gold, gems or a reward.
class SlotPanel : public BasePop {
public:
    // Opens the panel with its free spin, as the reward of an order.
    static void openFreeSpin(const std::string& source);

    void setBtnStates(bool _isfree, const std::optional<std::string>& tag);
    void timer();
    void close() override;
    void onBackKey() override { close(); }
    void onDestroy() override;

    bool spinning() const { return isScrolling; }
    const std::vector<int>& shownResults() const { return rsIndexes; }

private:
    void setup() override;
    void onChangeItem(MyItemType _tp, int all, int changed, const std::string& tag);

    void startClick();
    void startClickByGem();
    void freeClick();
    void _startClick();
    void startScroll(const std::vector<int>& resultIndexs, float playTime);
    void stopReel(int reel);
    void scrollEndCall();
    void showWin(MyItemType kind, int count);

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(startBtn);
    Ref<Button> FIELD(freeBtn);
    Ref<Text> FIELD(buyPrice);
    Ref<Button> FIELD(buyBtn);
    Ref<Text> FIELD(timeTxt);
    Ref<Node> FIELD(goldAnim);
    Ref<Node> FIELD(gemsAnim);
    Ref<Animator> FIELD(lightAnim);
    std::vector<Ref<SlotReel>> FIELD(anims);
    // The seconds that the first reel turns.
    float FIELD(playSeconds, 3.0f);

    std::vector<int> rsIndexes;
    Tween tw;
    bool isScrolling = false;
    bool isFree = true;
    std::string logTag = "Time";
    std::string timeExStr;
    // The running spin, whose win was booked as it started.
    SlotSpin running;
};
