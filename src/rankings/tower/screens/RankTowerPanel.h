#pragma once

#include <memory>
#include <vector>

#include "config/RewardData.h"
#include "data/records/RankingRecords.h"
#include "platform/animation/Tween.h"
#include "rankings/screens/RankCupRow.h"

class BreatheAnim;
class Button;
class Image;
class RecyclingList;
class Text;
struct cfbt_reward;

// One row of the tower's ranking: the cup or the place, the name and the level reached.
class RankTowerItem : public RankCupRow {
public:
    void show(const AIDataBase& data);
};

// A chest of the step rewards, which opens once its level has been reached.
class RankTowerStepRewardItem : public Component {
public:
    void init(int chestLevel, const cfbt_reward& rewardCfg, const std::string& rewardIconPath);
    void refresh();

private:
    void claim();
    bool isClaimed() const;
    bool isClaimable() const;

    Ref<Image> FIELD(rewardIcon);
    Ref<Button> FIELD(getBtn);
    Ref<BreatheAnim> FIELD(getBtnBreatheAnim);
    Ref<Node> FIELD(gotTag);
    int FIELD(level);
    std::vector<RewardData> rewardDatas;
};

// How high the player has climbed this week, on a bar up to the tower's top, with a chest at each level that has one.
class RankTowerStepRewardContent : public Component {
public:
    void init();

private:
    Ref<Image> FIELD(proImg);
    Ref<Text> FIELD(proTxt);
    Ref<Node> FIELD(itemParent);
    Ref<RankTowerStepRewardItem> FIELD(item);
    // How far along the bar the top level lies.
    float FIELD(barWidth, 530);
    std::vector<Ref<Node>> itemObjs;
    float maxLevel = 0;
};

// The week's ranking of the tower: the standings, the player's own row, the time left and the chests.
class RankTowerPanel : public BasePop {
public:
    // The pictures of the screen, its rows' cups and the week's chests, held ready on the atlas's pages at the sizes
    // that it draws them for as long as what is returned is kept: the tower's entry screen holds them while it shows.
    static std::vector<std::shared_ptr<const void>> holdPictures();
    void update() override;

private:
    void setup() override;
    void onDestroy() override;
    void bindRow(int index, Ref<Node> row);

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(helpBtn);
    // The standings, with rows only for those in view however many there are.
    Ref<RecyclingList> FIELD(mainList);
    // The view that the standings scroll in: the pinned row shows while the player's own row is not whole in it.
    Ref<Node> FIELD(mainView);
    Ref<RankTowerItem> FIELD(selfCell);
    Ref<RankTowerStepRewardContent> FIELD(stepRewardContent);
    Ref<Text> FIELD(timeTxt);
    Tween tw;
    std::vector<AIDataBase> rows;
    int ownIndex = -1;
};

// The rules of the tower's ranking.
class RankTowerTip : public RankTip {};
