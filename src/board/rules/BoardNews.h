#pragma once

#include <string>

#include "config/RewardData.h"
#include "enums/MyItemType.h"
#include "platform/core/Callback.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

class GBattle;
class Product;

// What the board's rules did, raised on the bus as `EEventName::OnBoardNews` where it happens. The rules only announce
// it; the effects, sounds, floating words and dialogs that show it listen (`BoardNewsShow`).
struct BoardNews {
    enum class Kind {
        Merged,               // two items made one: its effect and its sound
        Lucky,                // a merge threw a bubble
        HammerStruck,         // a hammer broke an item
        Split,                // a knife split an item
        CantSplit,            // the knife was dropped on an item that does not split
        NoSpeedupProducts,    // the clock was used with nothing waiting
        BoxOpened,            // a box finished opening
        BlockDestroyed,       // a block broke; `count` is its kind
        Vanished,             // an item went without leaving anything
        Collected,            // an item was collected for `item`
        Gained,               // `count` of `item` were won at the item
        Locked,               // a tap on an item that is locked
        Recharging,           // a tap on a generator that is recharging
        NoEnergy,             // a tap on a generator without the energy `item` for it: the energy store opens
        BoardFull,            // no free tile for what would come out
        NoArea,               // no other board to choose
        ChooseArea,           // the player is to choose another board
        PutInBag,             // `product` went into the bag, which hints no more
        BagWanted,            // the board is stuck (`count` 1) or no longer (0), so the bag's button hints or stops
        OnDesk,               // `product` joined the desk's queue
        OffDesk,              // `product` left the desk's queue; `count` 1 when an empty pile goes at once
        CollectedForRanking,  // `product`, `count` of the collection ranking's item, flies into its notice
        GoldBlackFound,       // `product`, a gold-black card met for the first time, waits to be offered
        FliesToTopBar,        // `product`'s `count` of `item`, already granted, fly to the top bar, where it goes
        HammerAsked,          // the hammer asks `words` before it strikes, and `answered` hears the answer
        FilesBroken,          // the board's files were broken and are deleted: the player is told, and `closed`
                              // runs as that message goes
        ExchangePaid,         // the gold-black shop's goods in `rewards`, booked as `tag`, were paid: the reward
                              // dialog shows them
    };

    Kind kind;
    Vec2 position;
    MyItemType item = MyItemType::INVALID;
    int count = 0;
    // The item and the board that it is about, for the news that needs them.
    Ref<Product> product;
    Ref<GBattle> board;
    std::string words;
    Callback<bool> answered;
    Callback<> closed;
    std::vector<RewardData> rewards;
    std::string tag;

    // Raises it on the bus.
    static void raise(const BoardNews& news);

    // Raises it on the bus.
    static void raise(Kind kind, Vec2 position, MyItemType item = MyItemType::INVALID, int count = 0);
    static void raiseFor(Kind kind, Product& product, int count = 0);
    static void raiseFor(Kind kind, const Ref<GBattle>& board, int count = 0);
};
