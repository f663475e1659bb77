#pragma once

#include <string>
#include <vector>

#include "platform/core/OrderedMap.h"

namespace Velmo::UserLabel {

// A player's labels, in lower case and without repeats.
using LabelList = std::vector<std::string>;
// The label that each getter gave, by the getter's field.
using FieldLabelMap = OrderedMap<std::string, std::string>;

// A named variant of the tables.
struct UserGroup {
    std::string Name;
};

// Asks whether a player has a label that equals, or holds, one of some values.
class UserLabelFilter {
public:
    UserLabelFilter(const std::vector<std::string>& values, bool matchFull, std::string field);

    bool CheckLabel(const std::string& userLabel) const;
    // Tests the label of the filter's field, or every label when the player has none for it.
    bool ContainsLabel(const LabelList& userLabels, const FieldLabelMap& fieldLabels) const;

private:
    std::vector<std::string> _filterLabels;
    std::string _field;
    bool _matchFull;
};

// The filters that a group's players must pass, and those that they must not.
class UserGroupMatcher {
public:
    void AddRequiredFilter(const UserLabelFilter* filter);
    void AddExcludedFilter(const UserLabelFilter* filter);

    bool IsMatchWith(const LabelList& userLabels, const FieldLabelMap& fieldLabels) const;
    int FilterCount() const { return static_cast<int>(_requiredFilters.size() + _excludedFilters.size()); }

    int Priority = 0;

private:
    std::vector<UserLabelFilter> _requiredFilters;
    std::vector<UserLabelFilter> _excludedFilters;
};

}  // namespace Velmo::UserLabel
