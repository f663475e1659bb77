#pragma once

#include "board/screens/hud/StripCard.h"

class Text;

// The daily tasks' entry at the front of the main board's order strip, with a red dot while a reward waits. It joins
// the strip once the main board has reached the tasks' first order day; before, it stands locked behind the orders.
class DailyTaskButton : public StripCard {
public:
    void RefreshRedDot();

private:
    void start() override;
    void onDestroy() override;
    void refresh();
    void OnClick();
    void onReceived(int taskIndex, int showIndex);
    static bool isReady();

    // Its place in the strip once the tasks are open.
    int readySort = 0;
    Ref<Node> FIELD(redDot);
    // Where the notice of a locked feature starts.
    Ref<Text> FIELD(dayIndex);
};
