#pragma once

#include "shell/ui/BasePop.h"

class Button;
class Text;
class TowerRoomItem;
struct cf_towerRoom;

// The build dialog of the room being built: the price of its next step, and the room with that piece calling for
// attention.
class TowerBuildPanel : public BasePop {
public:
    void show(const cf_towerRoom& room);

private:
    void setup() override;
    void build();

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(buildBtn);
    Ref<Text> FIELD(costGoldTxt);
    Ref<Text> FIELD(costTowerCoinTxt);
    Ref<TowerRoomItem> FIELD(item);
    Ref<Node> FIELD(itemTrans);
    Ref<Node> FIELD(rootTrans);

    bool isBuild = false;
    // The spend has been asked for and not yet answered.
    bool isPaying = false;
    const cf_towerRoom* cfg = nullptr;
    int costGold = 0;
    int costTowerCoin = 0;
};
