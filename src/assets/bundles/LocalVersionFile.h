#pragma once

#include <filesystem>
#include <unordered_set>

#include "assets/bundles/VersionConfig.h"

namespace Velmo::AssetBundles {

// The version file in force on this device, and where the bundles that it lists are kept.
class LocalVersionFile {
public:
    static constexpr const char* Suffix = ".bytes";

    // Takes the updated copy, unless the packaged one is newer or the updated one cannot be read.
    void LoadLocalVersionFile(const std::string& relativeFilePath);
    // Starts parsing the packaged one on a picture thread, so that the bundles' first use in the run waits less.
    static void readPackagedAhead(const std::string& relativeFilePath);
    // Writes the updated copy and puts it in force. When the write fails it answers false, and nothing changes.
    bool SaveVersionConfig(VersionConfig vc);

    const VersionConfig& config() const { return current; }
    const BundleInfo* find(const std::string& name) const;
    // Whether bundles named by this name, a point and a language are listed.
    bool isLocalized(const std::string& name) const { return localizedBundleSet.contains(name); }
    // Makes the next update fetch that bundle.
    void forgetDigest(const std::string& name);

    std::filesystem::path GetUpdatedVersionFilePath() const;
    std::filesystem::path GetUpdatedPath(const BundleInfo& bundleInfo) const;
    static std::filesystem::path GetUpdatedPath(const BundleInfo& bundleInfo, const VersionConfig& versionConfig);
    std::filesystem::path GetInPackagePath(const std::string& bundleName) const;
    // The updated file when it is there, else the packaged one.
    std::filesystem::path storedPath(const BundleInfo& bundleInfo) const;

private:
    std::optional<VersionConfig> readUpdatedCopy() const;
    void adopt(VersionConfig vc);

    std::string relativePath;
    VersionConfig current;
    std::unordered_map<std::string, size_t> bundleInfoDict;
    std::unordered_set<std::string> localizedBundleSet;
};

}  // namespace Velmo::AssetBundles
