#pragma once

#include <string>
#include <string_view>

namespace Velmo::AssetBundles::AssetBundleUtils {

// Splits "bundle/name/asset" at its last slash. Without a bundle part it answers false and empties both results.
bool ResolveAssetPath(std::string_view path, std::string& bundle, std::string& asset);

}  // namespace Velmo::AssetBundles::AssetBundleUtils
