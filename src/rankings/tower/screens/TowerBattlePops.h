#pragma once

#include <vector>

#include "config/RewardData.h"
#include "platform/core/Routine.h"
#include "rankings/tower/screens/TowerBattlePanel.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;

// "Floor N": shown for a moment after a cleared level, then the buff choice.
class TowerBattleLevelFinish : public BasePop {
public:
    // Once only, whether the wait ends it or the back key.
    void close() override;

private:
    void setup() override;
    Routine wait();

    Ref<Text> FIELD(title);
    bool isDone = false;
};

// One buff card of a choice.
class TowerBattleBuffCell : public Component {
public:
    using AddBuffAction = Callback<int, std::vector<RewardData>, Ref<Node>>;
    void init(int rewardId, AddBuffAction addBuffAction);

private:
    Ref<Image> FIELD(bg);
    Ref<Image> FIELD(icon);
    Ref<Text> FIELD(countTxt);
    Ref<Text> FIELD(descTxt);
    Ref<Button> FIELD(button);
};

// The choice of one of three buffs after a level. A buff taken, the next level starts.
class TowerBattleBuffChoose : public BasePop {
public:
    // No way out but a buff: the back key is ignored here.
    void onBackKey() override {}

private:
    void setup() override;
    void refresh();
    void gemRefreshClick();
    void adRefreshClick();
    void addBuff(int id, std::vector<RewardData> datas, Ref<Node> trans);
    void nextLevel();

    Ref<Button> FIELD(gemRefreshBtn);
    OptionalRef<Text> FIELD(gemRefreshCostTxt);
    Ref<Button> FIELD(adRefreshBtn);
    Ref<Button> FIELD(buffHasBtn);
    Ref<Node> FIELD(buffContent);
    Ref<TowerBattleBuffCell> FIELD(buffCell);
    bool isTaking = false;
    // The pictures of the level that follows, decoding meanwhile.
    TowerBattlePanel::LevelAhead levelAhead;
};

// The offer of a buff for gems at the start of a run above the first level.
class TowerBattleBuffChooseStart : public BasePop {
public:
    // Opens it when the run starts above the first level row.
    static void check();

private:
    void setup() override;
    void addBuff(int id, std::vector<RewardData> datas, Ref<Node> trans);
    void buyClick();

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(gemRefreshBtn);
    Ref<Text> FIELD(buffGemGetCost);
    Ref<Node> FIELD(chooseBox);
    Ref<Node> FIELD(buffContent);
    Ref<TowerBattleBuffCell> FIELD(buffCell);
    int chooseId = 0;
    std::vector<RewardData> datas;
    bool isBuying = false;
};

// The buffs in force and those taken in this run.
class TowerBattleBuffHasNow : public BasePop {
    void setup() override;

    Ref<Button> FIELD(closeBtn);
    Ref<Node> FIELD(chooseCell);
    Ref<Node> FIELD(chooseContent);
    Ref<Text> FIELD(descCell);
    Ref<Node> FIELD(descBlank);
    Ref<Node> FIELD(descContent);
    Ref<Node> FIELD(descNone);
};

// Out of time on a run's first level: another try, paid as any, or back.
class TowerBattleFailed : public BasePop {
public:
    // `closeCall` hears true for the entry screen, false for a new run in the level screen's place.
    void show(Callback<bool> closeCall);
    void onBackKey() override { closeClick(); }

private:
    void setup() override;
    void refresh();
    void closeClick();
    void retry();

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(battleCloseBtn);
    Ref<Button> FIELD(battleBtn);
    Ref<Button> FIELD(battleGemBtn);
    Ref<Button> FIELD(battleAdBtn);
    Ref<Text> FIELD(levelTxt);
    Ref<Text> FIELD(costGemTxt);
    int costGems = 0;
    Callback<bool> closeCall;
    bool isPaying = false;
    // The pictures of the level that a retry plays, decoding meanwhile.
    TowerBattlePanel::LevelAhead levelAhead;
};

// The end of a run: the rewards of the levels cleared in it.
class TowerBattleEnd : public BasePop {
public:
    void show(Callback<> closeCall, bool succ, bool finishAll);
    void onBackKey() override { closeClick(); }

private:
    void setup() override;
    void closeClick();
    void finish(bool flies);

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(closeBtn2);
    Ref<Text> FIELD(newTimeTipTxt);
    OptionalRef<Node> FIELD(titleTip);
    Ref<Node> FIELD(recordObj);
    Ref<Node> FIELD(rewardContent);
    Callback<> closeCall;
    std::vector<RewardData> rewardDatas;
    std::vector<Ref<Node>> itemTrans;
    bool isPaying = false;
};
