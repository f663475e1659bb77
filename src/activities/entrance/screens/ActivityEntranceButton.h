#pragma once

#include <string>

#include "platform/scene/Component.h"

class Button;
enum class MyItemType : int;

// The home screen's entry to the list of activities. Its red dot shows on the first visit of each day, and while
// any listed activity waits for the player.
class ActivityEntranceButton : public Component {
public:
    void RefreshRedPoint();

    void onCreate() override;
    void onDestroy() override;

private:
    void onClick();
    void onChangeItem(MyItemType kind, int all, int changed, const std::string& tag);

    Ref<Button> FIELD(_entranceBtn);
    Ref<Node> FIELD(_redPoint);
};
