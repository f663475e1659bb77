#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Node.h"

class Button;
enum class BattlePassType : int;
enum class MyItemType : int;

// The home screen's way into the wishing pool. It shows only while a period runs.
class WishingEntranceButton : public Component {
public:
    void onCreate() override;
    void onDestroy() override;

    void Refresh();
    void Refresh(BattlePassType passType);
    void OnWishingClick();

private:
    void _Refresh(int level);
    void OnItemChange(MyItemType myItemType, int allValue, int addValue, const std::string& logtag);
    void _WaitFrameRefresh();

    Ref<Button> FIELD(_btn);
    Ref<Node> FIELD(_redPoint);
    // The pictures of the entrance held ready while it waits for the refresh that may show it.
    std::vector<std::shared_ptr<const void>> picturesHeld;
};
