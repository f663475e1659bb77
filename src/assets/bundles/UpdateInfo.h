#pragma once

#include <cstdint>
#include <string>

namespace Velmo::AssetBundles {

// How far a bundle update has come. A listener copies what it wants to keep.
struct UpdateInfo {
    std::string bundleName;  // Empty in the final report.
    uint32_t bundleSizeUpdated = 0;
    uint32_t bundleSize = 0;
    uint32_t totalSizeUpdated = 0;
    uint32_t totalSize = 0;
    int numBundleUpdated = 0;
    int numBundle = 0;

    bool operator==(const UpdateInfo&) const = default;
};

}  // namespace Velmo::AssetBundles
