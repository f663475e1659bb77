/*
 * Classifies the player in a fixed order: rules, labels, group, then the report to the installed
 * hook. Loading and fetching add to the manager's containers, and the choice of group reads them.
 * A later check empties those containers, runs the same steps again and compares the group's name
 * before and after.
 */
#include "config/labels/UserLabelManager.h"

#include "config/labels/UserLabelConfigLoader.h"
#include "platform/core/Lists.h"
#include "platform/core/Log.h"
#include "platform/core/PerRun.h"

namespace Velmo::UserLabel {

namespace {

PerRun<UserLabelManager::Hooks> installed;

}  // namespace

UserLabelManager::Hooks& UserLabelManager::hooks() {
    return *installed;
}

std::string UserLabelManager::GetUserLabel() const {
    std::string text;
    for (const std::string& label : _labels) text += fmt::format("\"{}\"\n", label);
    return text;
}

void UserLabelManager::classifyPlayer() {
    UserLabelConfigLoader::LoadConfig(*this);
    FetchLabels();
    RefreshMatchedGroup();
    installed->classified(*this);
}

void UserLabelManager::checkNeedRefreshConfig() {
    // Until start-up has classified the player, the day is not yet counted, and a group chosen now would stick.
    if (_labels.empty()) return;

    const std::string groupBefore = GetUserGroup();
    // Cleared because classifyPlayer only adds: AddGroup would refuse the names of the last load,
    // and old labels would still count. The matched group is not cleared, so it survives if no
    // matcher fits now.
    _labels.clear();
    _fieldLabels.clear();
    _groups.clear();
    _matchers.clear();
    classifyPlayer();

    if (GetUserGroup() == groupBefore) return;
    isNeedRefreshConfig = true;
    Log::error("UserLabelManager.Instance.isNeedRefreshConfig true");
}

void UserLabelManager::FetchLabels() {
    for (const UserLabelGetterAttribute& getter : installed->getters()) {
        const std::string label = strings::toLower(getter.get());
        if (label.empty()) continue;
        // Two getters may give the same label. It is listed once, yet each named field still
        // records it.
        lists::addOnce(_labels, label);
        if (!getter.Field.empty()) _fieldLabels.set(std::string(getter.Field), label);
    }
    for (const std::string& label : _labels) Log::debug("User labels key: {}", label);
}

void UserLabelManager::RefreshMatchedGroup() {
    const auto rank = [](const UserGroupMatcher& matcher) {
        // Pairs compare by their first part, so two filters with priority 0 outrank one filter
        // with priority 9. Priority only settles equal filter counts.
        return std::pair(matcher.FilterCount(), matcher.Priority);
    };

    const std::pair<std::string, UserGroupMatcher>* best = nullptr;
    for (const auto& candidate : _matchers) {
        if (!candidate.second.IsMatchWith(_labels, _fieldLabels)) continue;
        // Of equals, the later one wins.
        if (!best || rank(candidate.second) >= rank(best->second)) best = &candidate;
    }
    if (!best) return;

    // If the winner names an unknown group, the previous group stays; the next best matcher is not
    // tried.
    if (const UserGroup* group = _groups.find(best->first)) {
        _matchedGroup = *group;
    } else {
        Log::error("no this rule:{}", best->first);
    }
}

void UserLabelManager::AddGroup(UserGroup group) {
    _groups.add(group.Name, group);
}

void UserLabelManager::AddGroupMatcher(std::string groupName, UserGroupMatcher matcher) {
    _matchers.emplace_back(std::move(groupName), std::move(matcher));
}

}  // namespace Velmo::UserLabel
