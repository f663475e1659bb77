#pragma once

#include <span>
#include <string>

#include "config/labels/UserLabelManager.h"

namespace Velmo::UserLabel {

// What the save and the device say of the player.
struct UserLabelGetters {
    // In the order of the labels.
    static std::span<const UserLabelGetterAttribute> all();

    // The device's share of the players, such as "Per-35". Empty until it is drawn.
    static std::string Percentage();
    static void setPercentage(const std::string& label);
};

}  // namespace Velmo::UserLabel

namespace Velmo::UserLabel {

// Sends the labels and the group to analytics as user properties.
struct UserLabelLogger {
    static void LogLabels(const UserLabelManager& manager);
};

}  // namespace Velmo::UserLabel
