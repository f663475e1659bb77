#pragma once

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

    void close() override;

private:
    bool canPop() override;
    void setup() override;
    std::vector<RewardData> rewards() const;
    void levelUpBtnClick();
    void sayWhatIsMissing();
    void onLevelReached();

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(levelUpBtn);
    Ref<Text> FIELD(nextLevelTxt);
    Ref<Node> FIELD(rewardContent);

    const cfbt_reward* rewardCfg = nullptr;
    std::vector<Ref<Node>> items;
};
