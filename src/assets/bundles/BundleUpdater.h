#pragma once

#include <filesystem>
#include <optional>

#include "assets/bundles/UpdateInfo.h"
#include "assets/bundles/VersionConfig.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"

namespace Velmo::AssetBundles {

class LocalVersionFile;

// The hot update: fetches the content server's version file, downloads the bundles that differ and, once all have
// arrived intact, merges it into the local one. Every update ends in `OnAllUpdated` or `OnUpdateFailed`.
class BundleUpdater : public Object {
public:
    static constexpr int MaxDownloader = 6;
    static constexpr float RemoteVersionLoadTimeOut = 5;

    explicit BundleUpdater(LocalVersionFile& local) : local(local) {}

    // The address is that of the version file, without its suffix.
    void CheckUpdate(const std::string& remoteVersionFileUrl);
    // The answer to `OnUpdateNeeded`: nothing is downloaded before it.
    void StartUpdating() { updatingPermitted = true; }
    bool NeedUpdate() const;
    int CountToUpdate() const { return static_cast<int>(updateList.size()); }

    static bool VerifyDownloadedFile(const std::filesystem::path& filePath, const std::string& md5);
    static bool CheckByteMd5(std::string_view data, const std::string& md5);

    // Repairs. The first two need the remote version file of an earlier check.
    bool VerifyLocalBundles();
    void CheckHotfixBundles(const std::string& remoteVersionFileUrl);
    void UpdateLocalVersionConfig(const BundleInfo& downloadedBundle);

    Signal<uint32_t> OnUpdateNeeded;
    Signal<const UpdateInfo&> OnOneUpdateStart;
    Signal<const UpdateInfo&> OnOneUpdated;
    Signal<const UpdateInfo&> OnAllUpdated;
    Signal<const UpdateInfo&> OnUpdateFailed;
    Signal<const UpdateInfo&> OnOneVerifying;
    Signal<const UpdateInfo&> OnOneVerified;

private:
    Routine LoadRemoteVersionFile();
    bool readRemoteVersionFile(std::string_view text);
    void ResetUpdateStatusFields();
    void MakeUpdateList();
    void UpdateFile();
    Routine download(BundleInfo bundle);
    VersionConfig merged() const;
    void FinishUpdate(bool succeed);
    UpdateInfo report(const BundleInfo& bundle, uint32_t bundleSizeUpdated) const;

    LocalVersionFile& local;
    std::optional<VersionConfig> remoteVersionConfig;
    std::string remoteVersionFileURL;
    std::vector<BundleInfo> updateList;
    bool updatingPermitted = false;
    int updatingIndex = 0;
    uint32_t totalSizeUpdated = 0;
    uint32_t totalSize = 0;
    int numBundlesUpdated = 0;
};

}  // namespace Velmo::AssetBundles
