#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Velmo::UserLabel {

// Declares a getter: the field that it fills, and the function that gives the label, or an empty text for none.
struct UserLabelGetterAttribute {
    std::string_view Field;
    std::string (*get)();
};

struct UserLabelGetters {
    // In the order of the labels.
    static std::span<const UserLabelGetterAttribute> all();

    // The device's share of the players, such as "Per-35". Empty until it is drawn.
    static std::string Percentage();
    static void setPercentage(const std::string& label);
};

}  // namespace Velmo::UserLabel
