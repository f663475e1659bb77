#pragma once

#include "platform/core/PerRun.h"
#include "shell/ui/BasePop.h"

class BattleAreaItem;
class BattlePassBanner;
class Button;
class Toggle;
enum class BattlePassType : int;
enum class BattleType : int;

// Lets the player pick a side board: the time boards on one tab, the branch and gold-black boards on the other.
class BattleAreaChoose : public BasePop {
public:
    // Builds the shown tab anew.
    void forceRefresh() { refresh(true); }
    void enterScene(BattleType battleType);

    void onDestroy() override;

private:
    void setup() override;
    void onTabSwitched(bool isTimeTab, bool isOn);
    void refresh(bool isForce);
    void padTimeTab(int entryCount);
    void OnPassBuy(BattlePassType passType);

    Ref<Button> FIELD(closeBtn);
    Ref<Node> FIELD(contentTime);
    Ref<Node> FIELD(contentBranch);
    Ref<Node> FIELD(timeScenesScroll);
    Ref<Node> FIELD(branchSceneScroll);
    Ref<BattleAreaItem> FIELD(cell);
    Ref<BattlePassBanner> FIELD(cellTimePass);
    Ref<Node> FIELD(cellTimeDefault);
    Ref<Toggle> FIELD(timeSceneToggle);
    Ref<Toggle> FIELD(branchSceneToggle);

    std::optional<int64_t> openTime;
    bool isTimeScene = true;
    bool loadTimeSceneFlag = false;
    bool loadBranchSceneFlag = false;
};
