#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/RewardData.h"
#include "enums/MyItemType.h"
#include "platform/core/Callback.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"

class Node;
struct NoticeInfo;

// What the services need of the shell and the features above them: mail pays through the reward pop and supplies the
// passes, the guides and notices open their screens, the notifications ask about the board. App installs these at
// start-up.
struct ServiceHooks {
    // For rewards that are already the player's: they are booked as owed, and what cannot be granted now stays owed.
    // Gives the booking's ticket. `closed` runs either way.
    std::function<int(std::vector<RewardData> rewards, const std::string& tag, Callback<> closed)> payEarned =
        [](std::vector<RewardData>, const std::string&, Callback<>) { return 0; };
    // Fills `content` with a copy of `cell` for each distinct reward.
    std::function<void(const Ref<Node>& content, const Ref<Node>& cell, const std::vector<RewardData>& rewards)>
        showRewards = [](const Ref<Node>&, const Ref<Node>&, const std::vector<RewardData>&) {};
    // Opens the waiting dialog during a request, and gives what closes it.
    std::function<std::function<void()>()> openWaiting = [] { return [] {}; };
    std::function<void(const std::string& text)> showTip = [](const std::string&) {};
    // A pass that was bought and is supplied again, as after a restore.
    std::function<void(MyItemType pass)> supplyPass = [](MyItemType) {};
    // The rankings' numbers that a mail's text names, or none for another name.
    std::function<std::optional<int>(std::string_view name)> rankingNumber = [](std::string_view) {
        return std::nullopt;
    };
    // Opens the invitation to sign in; `closed` runs when it closes.
    std::function<void(Callback<> closed)> openLoginGuide = [](Callback<>) {};
    // Queues the follow-us panel, unless it is shown or waiting already.
    std::function<void()> queueFollowUs = [] {};
    // Whether a notice may come up now (at home, with no guide in the way), and shows one.
    std::function<bool()> noticeMayShow = [] { return false; };
    std::function<void(const NoticeInfo& notice)> showNotice = [](const NoticeInfo&) {};
    // When the energy of the board that is played will be full, if it is worth a notification.
    std::function<std::optional<DateTime>()> energyFullTime = [] { return std::nullopt; };

    static ServiceHooks& installed();
};
