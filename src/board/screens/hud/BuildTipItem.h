#pragma once

#include <string>

#include "board/screens/hud/StripCard.h"

enum class MyItemType : int;

// A shortcut to the room, which appears ahead of the orders once the next step is affordable.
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
