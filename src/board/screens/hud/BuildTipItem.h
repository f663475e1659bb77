#pragma once

#include <string>

#include "board/live/BattleEntityBase.h"

class Button;
class CustomGridItem;
enum class MyItemType : int;

// The card at the front of the order strip that invites the player to build, once the gold suffices.
class BuildTipItem : public BattleEntityBase {
public:
    void setHolder(const Ref<GBattle>& holder) override;
    void refresh();

    Ref<Button> FIELD(btn);
    bool isShow = false;

private:
    void checkOrder();
    void onItemChanged(MyItemType kind, int count, int change, const std::string& tag);
    void show();
    void hide();
    void click();

    Ref<Node> FIELD(bg);
    Ref<CustomGridItem> FIELD(gridItem);

    bool hasRoom = false;
};
