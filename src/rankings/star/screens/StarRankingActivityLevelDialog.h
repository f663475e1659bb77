#pragma once

#include "shell/ui/BasePop.h"

class Button;
class StarRankingActivityLevelItem;
class Text;

// After a race: the league that the player had, turning into the one that the player has now.
class StarRankingActivityLevelDialog : public BasePop {
public:
    // Queues the dialog, to be filled by `Show`.
    static Ref<StarRankingActivityLevelDialog> Create();
    void Show(int lastLevel, int curLevel);
    void close() override;

private:
    void setup() override;
    void onDestroy() override;
    void playChange();

    Ref<Button> FIELD(button);
    Ref<StarRankingActivityLevelItem> FIELD(danGradingItem);
    Ref<Text> FIELD(ttTitleUp);
    Ref<Text> FIELD(ttTitleDown);
    Ref<Text> FIELD(ttDescUp);
    Ref<Text> FIELD(ttDescDown);
    int lastLevel = 0;
    int curLevel = 0;
};
