#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/labels/UserGroup.h"
#include "framework/singleton/Singleton.h"

namespace Velmo::UserLabel {

// Declares a getter: the field that it fills, and the function that gives the label, or an empty text for none.
struct UserLabelGetterAttribute {
    std::string_view Field;
    std::string (*get)();
};

// Describes the player by labels, and finds from them the group whose variant of the tables is loaded.
class UserLabelManager : public Singleton::Singleton<UserLabelManager> {
public:
    // What the save and the device say of the player, and who hears the result. App installs these at start-up.
    struct Hooks {
        // In the order of the labels.
        std::function<std::span<const UserLabelGetterAttribute>()> getters = [] {
            return std::span<const UserLabelGetterAttribute>();
        };
        // Hears of each classification, once the group is chosen.
        std::function<void(const UserLabelManager&)> classified = [](const UserLabelManager&) {};
    };
    static Hooks& hooks();

    const LabelList& Labels() const { return _labels; }
    const FieldLabelMap& FieldLabels() const { return _fieldLabels; }
    const std::optional<UserGroup>& MatchedGroup() const { return _matchedGroup; }
    // Empty for a player without a group.
    std::string GetUserGroup() const { return _matchedGroup ? _matchedGroup->Name : ""; }
    // The labels in quotes, one to a line.
    std::string GetUserLabel() const;

    // All of start-up's work: loads the rules, fetches the labels, chooses the group and reports it.
    void classifyPlayer();
    // Classifies the player anew, and sets `isNeedRefreshConfig` if that changes the group.
    void checkNeedRefreshConfig();

    void FetchLabels();
    // The matcher with the most filters wins. When none matches, the group stays.
    void RefreshMatchedGroup();

    // Throws for a name that is taken.
    void AddGroup(UserGroup group);
    void AddGroupMatcher(std::string groupName, UserGroupMatcher matcher);

    // The constants are out of date. Whoever reloads them clears it.
    bool isNeedRefreshConfig = false;

private:
    LabelList _labels;
    FieldLabelMap _fieldLabels;
    OrderedMap<std::string, UserGroup> _groups;
    std::vector<std::pair<std::string, UserGroupMatcher>> _matchers;
    std::optional<UserGroup> _matchedGroup;
};

}  // namespace Velmo::UserLabel
