/*
 * Splits an asset path into its bundle and asset parts.
 */
#include "assets/bundles/AssetBundleUtils.h"

namespace Velmo::AssetBundles::AssetBundleUtils {

bool ResolveAssetPath(std::string_view path, std::string& bundle, std::string& asset) {
    const size_t lastSlash = path.rfind('/');
    // "ui/icons/coin" gives "ui/icons" and "coin"; "/coin" has its slash at 0, so it does not
    // split.
    const bool splits = lastSlash != path.npos && lastSlash > 0;
    bundle = splits ? path.substr(0, lastSlash) : "";
    asset = splits ? path.substr(lastSlash + 1) : "";
    return splits;
}

}  // namespace Velmo::AssetBundles::AssetBundleUtils
