#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "enums/MyItemType.h"

struct AncientData;
enum class EmailRewardActivityType : int;
struct cf_tower;

namespace Authentication {
enum class PlatformType : int;
}

// What the save needs from the layers above it. App installs these at start-up.
struct SaveHooks {
    // Shows that the game waits for the server, for at most that long, and takes that away again.
    std::function<void(float seconds)> openWaiting = [](float) {};
    std::function<void()> closeWaiting = [] {};
    // Tells the player that the network is missing.
    std::function<void()> showNoNet = [] {};
    // Hear of a count that changed with a tag, and of a level reached.
    std::function<void(MyItemType kind, int count, int delta, const std::string& tag)> itemChanged =
        [](MyItemType, int, int, const std::string&) {};
    std::function<void(int level)> levelReached = [](int) {};
    // Hear of a room entered, and of one finished while the board's current room is that one.
    std::function<void(int roomId)> roomEntered = [](int) {};
    std::function<void(int currentRoom, int finishedRoom)> roomFinished = [](int, int) {};
    // A room was added to the save, so the decorations that waited for it may now go in.
    std::function<void()> roomAdded = [] {};
    // What an item does beyond being counted, for the kinds whose rules live above the save: infinite energy,
    // decorations, passes and cards.
    std::function<void(MyItemType kind, int value)> grantSpecial = [](MyItemType, int) {};

    // The tower's running week, or null.
    std::function<const cf_tower*()> towerWeek = [] { return nullptr; };
    // Puts an activity's rewards in the player's mail, received at that time.
    std::function<void(EmailRewardActivityType activity, int64_t receiveTime, std::vector<RewardData> rewards)>
        mailActivityReward = [](EmailRewardActivityType, int64_t, std::vector<RewardData>) {};
    // Pays a finished room that no step is left to pay, and moves its board on.
    std::function<void(const std::shared_ptr<AncientData>& room)> stuckRoomFinished =
        [](const std::shared_ptr<AncientData>&) {};

    // Hear that the store works for an account signed in on that platform, or for nobody; and that a sign-in
    // has read the account's save, or has been undone.
    std::function<void(const std::string& platform)> storeSignedIn = [](const std::string&) {};
    std::function<void()> storeSignedOut = [] {};
    std::function<void()> signInRead = [] {};
    std::function<void()> signedOut = [] {};
    // Starts a login on the platform, whose outcome goes to `DataCenterLoginMgr::LoginFinish`.
    std::function<void(Authentication::PlatformType platform)> logIn = [](Authentication::PlatformType) {};
    // The save was replaced as a whole: whatever shows it is built anew.
    std::function<void()> saveReplaced = [] {};

    // A message with a button to close it, and a short tip.
    std::function<void(const std::string& text)> showMessage = [](const std::string&) {};
    std::function<void(const std::string& text)> showTip = [](const std::string&) {};

    static SaveHooks& installed();
};
