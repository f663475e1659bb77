#pragma once

#include "platform/core/Geometry.h"

// What the board's rules did, raised on the bus as `EEventName::OnBoardNews` where it happens. The rules only announce
// it; the effects, sounds and floating words that show it listen (`BoardNewsShow`).
struct BoardNews {
    enum class Kind {
        Merged,             // two items made one: its effect and its sound
        Lucky,              // a merge threw a bubble
        HammerStruck,       // a hammer broke an item
        Split,              // a knife split an item
        CantSplit,          // the knife was dropped on an item that does not split
        NoSpeedupProducts,  // the clock was used with nothing waiting
    };

    Kind kind;
    Vec2 position;

    // Raises it on the bus.
    static void raise(Kind kind, Vec2 position);
};
