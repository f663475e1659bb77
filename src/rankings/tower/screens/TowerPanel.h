#pragma once

#include <memory>
#include <vector>

#include "platform/animation/Tween.h"
#include "rankings/tower/screens/TowerBattlePanel.h"
#include "shell/ui/BasePop.h"

class Button;
class Text;

// The tower's entry: the day's tries, the rooms and the ranking. A run starts here, and comes back here when it ends.
class TowerPanel : public BasePop {
public:
    // The pictures of the screen and of its rooms' rows, held ready on the atlas's pages at the sizes that it draws
    // them for as long as what is returned is kept: the home screen's entry holds them while a week runs.
    static std::vector<std::shared_ptr<const void>> holdPictures();
    // Rebuilds the screen from the day's counters.
    void refresh();

    void onDestroy() override;

private:
    void setup() override;
    void showCountdown();
    void battleClick();
    void battleGemClick();
    void battleAdClick();
    // The try is paid for: the run begins.
    void startRun();

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(rankBtn);
    Ref<Node> FIELD(rankRedObj);
    Ref<Button> FIELD(battleBtn);
    Ref<Button> FIELD(battleGemBtn);
    Ref<Button> FIELD(battleAdBtn);
    Ref<Node> FIELD(battleNoObj);
    Ref<Text> FIELD(countTxt);
    Ref<Text> FIELD(costGemTxt);
    Ref<Text> FIELD(timeTxt);
    // The tower coins held, drawn with this screen: a dialog opened over it covers it.
    Ref<Node> FIELD(towerCoinTip);

    int costGems = 0;
    Tween tw;
    int topbarHand = 0;
    // A try is being paid for; a second tap waits.
    bool isPaying = false;
    // The pictures of the level that a try plays, decoding meanwhile.
    TowerBattlePanel::LevelAhead levelAhead;
    // The ranking's pictures, ready for its first frame (`RankTowerPanel::holdPictures`).
    std::vector<std::shared_ptr<const void>> rankingPictures;
};

// The home screen's way into the tower, shown while a week runs.
class TowerStartButton : public Component {
public:
    void start() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void refresh();

    Ref<Button> FIELD(btn);
    std::vector<std::shared_ptr<const void>> panelPictures;
};
