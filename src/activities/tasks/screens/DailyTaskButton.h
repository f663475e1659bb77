#pragma once

#include "board/screens/hud/StripCard.h"

class Text;

// The daily tasks' entry at the front of the main board's order strip, with a red dot while a reward waits. It joins
// the strip locked until the main board reaches the tasks' first order day.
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

    Ref<Node> FIELD(redDot);
    // Where the notice of a locked feature starts.
    Ref<Text> FIELD(dayIndex);
};
