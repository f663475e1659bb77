#pragma once

#include "enums/MyItemType.h"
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
        BoxOpened,          // a box finished opening
        BlockDestroyed,     // a block broke; `count` is its kind
        Vanished,           // an item went without leaving anything
        Collected,          // an item was collected for `item`
        Gained,             // `count` of `item` were won at the item
        Locked,             // a tap on an item that is locked
        Recharging,         // a tap on a generator that is recharging
        NoEnergy,           // a tap on a generator without the energy `item` for it: the energy store opens
        BoardFull,          // no free tile for what would come out
        NoArea,             // no other board to choose
        ChooseArea,         // the player is to choose another board
        BagHintEnded,       // an item went into the bag
    };

    Kind kind;
    Vec2 position;
    MyItemType item = MyItemType::INVALID;
    int count = 0;

    // Raises it on the bus.
    static void raise(Kind kind, Vec2 position, MyItemType item = MyItemType::INVALID, int count = 0);
};
