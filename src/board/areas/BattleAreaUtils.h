#pragma once

// Questions about the schedules of the boards.
class BattleAreaUtils {
public:
    // The highest rotation slot among the time boards whose own dates are over; the least int when there is none.
    static int getTimeSceneReopenIdMax();
};
