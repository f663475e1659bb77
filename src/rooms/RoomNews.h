#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "data/records/AncientData.h"
#include "platform/core/Callback.h"

// What the rooms' rules did, raised on the bus as `EEventName::OnRoomNews` where it happens. The rules only announce
// it; the panels, flights and the room on show listen (`RoomNewsShow`).
struct RoomNews {
    enum class Kind {
        DecorationChoiceDue,  // the paid `step` waits for one of `decorations`: the tray opens over the room, in
                              // review mode if `isReview`, and `chosen` hears whether it was confirmed and the index
        RewardsFly,           // a finished room has paid `rewards`, booked as `tag`, which fly from the middle of the
                              // screen only to show
        RoomFinished,         // `room` was finished without the room screen: the home shows the next one, if it
                              // showed that room
        StepPaid,             // the chosen `step` of `room` has paid its stars, `rewards` booked as `tag`, which fly
                              // only to show; if `isRoomDone` it finished the room, and `hasNext` tells whether another
                              // room follows, which the board hears of as the stars land
    };

    Kind kind;
    AncientStepData step;
    std::vector<int> decorations;
    bool isReview = false;
    Callback<bool, int> chosen;
    std::vector<RewardData> rewards;
    std::string tag;
    std::shared_ptr<AncientData> room;
    bool isRoomDone = false;
    bool hasNext = false;

    // Raises it on the bus.
    static void raise(const RoomNews& news);
};
