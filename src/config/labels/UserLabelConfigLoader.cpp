/*
 * Turns the rows of the user group table into groups and matchers held by the manager. Filters are
 * built first and kept by name, then the groups are registered, and last the matchers are put
 * together from the named filters. The filter map lives only for the length of the load, which
 * works because matchers copy what they are given.
 */
#include "config/labels/UserLabelConfigLoader.h"

#include "config/ConfigLoader.h"
#include "config/labels/UserLabelManager.h"
#include "platform/core/Log.h"

namespace Velmo::UserLabel {

namespace {

using FilterMap = OrderedMap<std::string, UserLabelFilter>;

// Hands over the named filters, up to the first that does not exist. False if there was such a one.
bool addFilters(const FilterMap& filters, const std::vector<std::string>& names, auto add) {
    for (const std::string& name : names) {
        const UserLabelFilter* filter = filters.find(name);
        if (!filter) {
            Log::error("no this filter: {}", name);
            return false;
        }
        add(filter);
    }
    return true;
}

void addRules(const UserGroupConfig& config, UserLabelManager& manager) {
    FilterMap filters;
    // The manager is untouched until this loop ends, so an exception here adds neither groups nor
    // matchers.
    for (const UserGroupConfig::Filter& filter : config.Filters) {
        const auto& values = checked::require(filter.Values, "the list of values of the filter " + filter.Name);
        filters.add(filter.Name, UserLabelFilter(values, filter.Full, filter.field));
    }
    for (const UserGroupConfig::GroupName& rule : config.Rules) manager.AddGroup({rule.Name});

    for (const UserGroupConfig::Group& group : config.Groups) {
        UserGroupMatcher matcher;
        // Both lists are gone through before the result is tested, so an unknown name in either
        // one is logged.
        const bool hasRequired =
            addFilters(filters, group.FiltersRequired, [&](auto* filter) { matcher.AddRequiredFilter(filter); });
        const bool hasExcluded =
            addFilters(filters, group.FiltersExcluded, [&](auto* filter) { matcher.AddExcludedFilter(filter); });
        // A matcher with an unknown filter is dropped whole. If it required "a" and "b" and "b"
        // did not exist, keeping it would let in players who pass "a" alone.
        if (hasRequired && hasExcluded) manager.AddGroupMatcher(group.Rule, std::move(matcher));
    }
}

}  // namespace

void UserLabelConfigLoader::LoadConfig(UserLabelManager& manager) {
    constexpr std::string_view table = "UserGroupConfig";
    try {
        // Nothing is rolled back on an exception: groups and matchers already added stay in the
        // manager.
        if (const auto config = ConfigLoader::LoadFromPlatform<UserGroupConfig>(table)) addRules(*config, manager);
    } catch (const std::exception& problem) {
        ConfigLoader::reportCorrupt(table, problem);
    }
}

}  // namespace Velmo::UserLabel
