/*
 * Turns the name of a bundle and of an asset into the text of a table. The plain path reads one
 * bundle, while the variant path first tries the bundle of the player's group and then the given
 * one. Both end in `loadText`, which asks the source that was set, or the asset bundles when there
 * is none.
 */
#include "config/ConfigLoader.h"

#include "assets/bundles/AssetBundleManager.h"
#include "config/labels/UserLabelManager.h"
#include "platform/core/Log.h"

namespace {

ConfigLoader::Source otherSource;

}  // namespace

std::string ConfigLoader::bundleOf(std::string_view table) {
    return fmt::format("Json/{}", table);
}

std::string ConfigLoader::getGroupPath(std::string_view bundle) {
    const std::string group = Velmo::UserLabel::UserLabelManager::Instance().GetUserGroup();
    const size_t slash = bundle.find('/');
    // For the group "b", "Json/cfbt_order" becomes "Json/b": the group takes the place of the
    // table's name, as one bundle holds its variants of many tables. A name without a slash has no
    // such part and stays whole.
    if (group.empty() || slash == std::string_view::npos) return std::string(bundle);
    return fmt::format("{}/{}", bundle.substr(0, slash), group);
}

void ConfigLoader::reportCorrupt(std::string_view table, const std::exception& problem) {
    Log::failure("The table {} cannot be read: {}", table, problem.what());
}

void ConfigLoader::setSource(Source source) {
    otherSource = std::move(source);
}

std::optional<std::string> ConfigLoader::readBundle(const std::string& bundle, const std::string& asset) {
    const auto found = Velmo::AssetBundles::AssetBundleManager::Instance().LoadAsset<TextAsset>(bundle, asset);
    return found ? std::optional(found->text) : std::nullopt;
}

std::optional<std::string> ConfigLoader::loadText(std::string_view bundle, std::string_view asset) {
    const Source source = otherSource ? otherSource : readBundle;
    return source(strings::toLower(bundle), std::string(asset));
}

std::optional<std::string> ConfigLoader::loadVariantText(std::string_view bundle, std::string_view asset) {
    std::vector<std::string> candidates{getGroupPath(bundle)};
    // For a player without a group both names are equal, and a missing asset would be looked up
    // twice.
    if (candidates.front() != bundle) candidates.emplace_back(bundle);

    for (const std::string& candidate : candidates) {
        if (auto text = loadText(candidate, asset)) {
            Log::debug("Load text json succ: bundle: {} asset: {}", candidate, asset);
            return text;
        }
    }
    Log::error("Please refresh all paths at [[--Asset Bundle--]] menu, Load text json failed, bundle: '{}' asset: '{}'",
               bundle, asset);
    return std::nullopt;
}
