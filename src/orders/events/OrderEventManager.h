#pragma once

#include "framework/singleton/GSingleton.h"

enum class BattleType : int;

// The calendar of the main board's event days, which are announced some days ahead, scored and rated with stars.
class OrderEventManager : public GSingleton<OrderEventManager> {
public:
    static constexpr int mostStars = 5;

    void setup() override {}

    // Moves the calendar on by a day. True when the new-day dialog has opened.
    bool dayStart(BattleType battleType);
    // Rates a running event and pays the reward of its stars. True when the evaluation has opened.
    bool dayEnd(BattleType battleType);
    // Books and pays the reward of the rating just given to the event, the last of the stars. The booking's ticket, 0
    // without a reward.
    static int payRating(int eventId);
    // The evaluation is open, and the next day waits for it.
    static bool isEvaluating();
    // The index is the customer's mood; a plain order counts as happy.
    void addScore(BattleType battleType, int index);
    // Reveals one more product that the coming event may ask for.
    void addHintProduct(BattleType battleType);

private:
    void eventPre();
    void eventStart(BattleType battleType);
    void eventEnd();
};
