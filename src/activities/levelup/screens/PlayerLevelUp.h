#pragma once

#include <string>
#include <vector>

#include "shell/ui/BasePop.h"

class Button;
class Text;
struct RewardData;
struct cfbt_reward;

// Shows what the next level pays, and takes the player there once the stars suffice.
class PlayerLevelUp : public BasePop {
public:
    // As an automatic pop, unless one is waiting already.
    static void queue();
    // What the level-up shows, whether or not the dialog that asked is still there: it closes, and the notices of
    // what the new level opens come.
    static void showLevelReached();
    // A reward of the level flies from its cell while the dialog is there, and else from the middle.
    static void showLevelPaid(const std::vector<RewardData>& rewards, const std::string& tag, int cell);

    void close() override;

private:
    bool canPop() override;
    void setup() override;
    std::vector<RewardData> rewards() const;
    void levelUpBtnClick();
    void sayWhatIsMissing();

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(levelUpBtn);
    Ref<Text> FIELD(nextLevelTxt);
    Ref<Node> FIELD(rewardContent);

    const cfbt_reward* rewardCfg = nullptr;
    std::vector<Ref<Node>> items;
};
