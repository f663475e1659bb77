#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class Button;
enum class MyItemType : int;

// The home screen's entry to the list of activities. Its red dot shows on the first visit of each day, and while
// any listed activity waits for the player.
class ActivityEntranceButton : public Component {
public:
    void RefreshRedPoint();
    // The list's cards show pictures that the tables name, which its template cannot: each entrance on the layer shown
    // holds them ready on the atlas's pages while it shows, so that the list finds them there at the tap.
    static void readyListAhead();

    void onCreate() override;
    void onDestroy() override;

private:
    void onClick();
    void onChangeItem(MyItemType kind, int all, int changed, const std::string& tag);

    Ref<Button> FIELD(_entranceBtn);
    Ref<Node> FIELD(_redPoint);

    std::vector<std::shared_ptr<const void>> listPictures;
};
