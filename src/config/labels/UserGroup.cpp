/*
 * Decides whether a player's labels satisfy a group's rules. A matcher holds required and excluded
 * filters and puts the same question to both kinds, wanting yes from the first and no from the
 * second. Each filter compares its lower-case values with one label or with the whole list.
 */
#include "config/labels/UserGroup.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Strings.h"

namespace Velmo::UserLabel {

namespace {

void addFilter(std::vector<UserLabelFilter>& filters, const UserLabelFilter* filter) {
    if (!filter) return Log::error("UserLabelFilter:Trying to add null filter!");
    // Stores a copy, so the caller's filter need not outlive the matcher.
    filters.push_back(*filter);
}

}  // namespace

UserLabelFilter::UserLabelFilter(const std::vector<std::string>& values, bool matchFull, std::string field)
    : _field(std::move(field)), _matchFull(matchFull) {
    for (const std::string& value : values) _filterLabels.push_back(strings::toLower(value));
}

bool UserLabelFilter::CheckLabel(const std::string& userLabel) const {
    return std::ranges::any_of(_filterLabels, [&](const std::string& value) {
        // For the value "per-3", the label "per-35" passes a partial match but not a full one. The
        // full match does not lower the label, so it relies on LabelList being in lower case.
        return _matchFull ? userLabel == value : strings::contains(strings::toLower(userLabel), value);
    });
}

bool UserLabelFilter::ContainsLabel(const LabelList& userLabels, const FieldLabelMap& fieldLabels) const {
    // A label found for the field decides alone, even if another label would have passed.
    if (const std::string* label = fieldLabels.find(_field)) return CheckLabel(*label);
    return std::ranges::any_of(userLabels, [this](const std::string& label) { return CheckLabel(label); });
}

void UserGroupMatcher::AddRequiredFilter(const UserLabelFilter* filter) {
    addFilter(_requiredFilters, filter);
}

void UserGroupMatcher::AddExcludedFilter(const UserLabelFilter* filter) {
    addFilter(_excludedFilters, filter);
}

bool UserGroupMatcher::IsMatchWith(const LabelList& userLabels, const FieldLabelMap& fieldLabels) const {
    const auto passes = [&](const UserLabelFilter& filter) { return filter.ContainsLabel(userLabels, fieldLabels); };
    // A matcher without filters accepts any player, since both tests hold for an empty list.
    return std::ranges::all_of(_requiredFilters, passes) && std::ranges::none_of(_excludedFilters, passes);
}

}  // namespace Velmo::UserLabel
