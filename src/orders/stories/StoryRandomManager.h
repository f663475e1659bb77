#pragma once

#include "board/live/BattleManagerBase.h"

class OrderBase;
struct cf_storyRandomDialog;

// Lets a waiting customer say something now and then, on days without a story.
class StoryRandomManager : public BattleManagerBase {
public:
    explicit StoryRandomManager(Ref<GBattle> holder);

    // Closes the bubble if it is that customer's.
    void checkCloseByOrder(const OrderBase& order);

private:
    void tick();
    void showDialog();
    void closeDialog();
    Ref<OrderBase> getFirstOrder() const;
    const cf_storyRandomDialog* getCfg(int roleId) const;

    // The line on show.
    const cf_storyRandomDialog* cfg = nullptr;
    // Seconds since the last try.
    int timer = 0;
};
