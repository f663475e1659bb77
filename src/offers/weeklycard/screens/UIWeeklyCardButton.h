#pragma once

#include "platform/core/Enum.h"
#include "platform/scene/Component.h"

class Button;

NAMED_ENUM(WeeklyCardPos, Home = 0, Battle = 1);

// The entry to the weekly cards, with a red dot while a day's reward waits.
class UIWeeklyCardButton : public Component {
public:
    void start() override;
    void onDestroy() override;
    void RefreshButton();

    WeeklyCardPos FIELD(_pos, WeeklyCardPos::Home);

private:
    void refreshRed();
    void click();

    OptionalRef<Node> FIELD(red);
};
