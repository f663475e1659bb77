#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"

class Button;
class Text;

// Leads to the time pass while it runs, with a red dot while a reward waits. With `onlyShowBattle` it shows only on
// the pass's own board.
class TimeBattlePassButton : public Component {
public:
    // Refreshes every live button.
    static void refresh();

    void onCreate() override;
    void onDestroy() override;

private:
    void _refresh();
    void refreshSoon();

    Ref<Button> FIELD(button);
    OptionalRef<Text> FIELD(nameTxt);
    Ref<Node> FIELD(redObj);
    bool FIELD(onlyShowBattle);
    // Those of the pass's screen, while the pass runs.
    std::vector<std::shared_ptr<const void>> rewardIcons;
};
