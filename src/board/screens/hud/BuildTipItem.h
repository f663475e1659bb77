#pragma once

#include <string>

#include "board/screens/hud/StripCard.h"

enum class MyItemType : int;

// The card at the front of the order strip that invites the player to build, once the gold suffices.
class BuildTipItem : public StripCard {
public:
    void setHolder(const Ref<GBattle>& holder) override;
    void refresh();

    bool isShow = false;

private:
    void checkOrder();
    void onItemChanged(MyItemType kind, int count, int change, const std::string& tag);
    void click();

    bool hasRoom = false;
};
