/*
 * Brings the local bundles level with a content server, in routines started on the updater itself.
 * A check reads the remote version file, lists the bundles that differ, waits for permission and
 * starts several downloads. Each download that succeeds takes the next bundle from the shared
 * list, and the last one has the merged version file saved. The counters are shared by all
 * downloads, and signals carry progress and outcome to the listeners.
 */
#include "assets/bundles/BundleUpdater.h"

#include "assets/bundles/LocalVersionFile.h"
#include "assets/download/PartialFile.h"
#include "platform/core/FrameTime.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"

namespace Velmo::AssetBundles {

namespace {

constexpr float downloadTimeOut = 60;

// A request that is given up when the routine that waits for it ends or is stopped.
struct ScopedRequest {
    explicit ScopedRequest(std::string url) : request(HttpRequest::create(HttpMethod::Get, std::move(url))) {}
    ~ScopedRequest() { request->abort(); }
    HttpRequest* operator->() const { return request.get(); }

    std::shared_ptr<HttpRequest> request;
};

}  // namespace

void BundleUpdater::CheckUpdate(const std::string& remoteVersionFileUrl) {
    // Downloads left over from a failed update would count into the new one.
    Routines::stopAllOf(this);
    remoteVersionFileURL = remoteVersionFileUrl + LocalVersionFile::Suffix;
    Routines::start(this, LoadRemoteVersionFile());
}

Routine BundleUpdater::LoadRemoteVersionFile() {
    const ScopedRequest request(remoteVersionFileURL);
    request->send();
    for (float timer = 0; timer < RemoteVersionLoadTimeOut && !request->isDone(); timer += FrameTime::delta()) {
        co_await nextFrame();
    }
    // A request that ran out of time has no success either, so it ends here as a failure.
    if (!request->success() || !readRemoteVersionFile(request->success()->body)) co_return FinishUpdate(false);
    if (!NeedUpdate()) co_return FinishUpdate(true);

    // Withdrawn before the signal goes out: a listener may agree from within its handler, and a
    // later reset would lose that answer.
    updatingPermitted = false;
    ResetUpdateStatusFields();
    MakeUpdateList();
    // With nothing to fetch there is nothing to agree to, so the question is skipped.
    if (totalSize != 0) {
        OnUpdateNeeded(totalSize);
        while (!updatingPermitted) co_await nextFrame();
    }
    // At least one call is made even for an empty list, since UpdateFile is also what finishes the
    // update. A list of 0 gives 1 call, 3 gives 3 and 20 gives 6.
    for (int started = 0; started < std::clamp(CountToUpdate(), 1, MaxDownloader); ++started) UpdateFile();
}

bool BundleUpdater::readRemoteVersionFile(std::string_view text) {
    try {
        VersionConfig remote = VersionConfig::ParseJson(text);
        if (!remote.isSafe()) checked::fail("a name, folder or digest in it is not fit for a path");
        // Replaced only after parsing and checking, so a refused file leaves the earlier
        // configuration in place.
        remoteVersionConfig = std::move(remote);
        return true;
    } catch (const std::exception& problem) {
        Log::error("The content server's version file is refused: {}", problem.what());
        return false;
    }
}

bool BundleUpdater::NeedUpdate() const {
    // The repair flag forces an update even when both version numbers are equal.
    return local.config().NeedFixBundles ||
           (remoteVersionConfig && local.config().VersionNum < remoteVersionConfig->VersionNum);
}

// Must run before MakeUpdateList, which adds the sizes up onto `totalSize`.
void BundleUpdater::ResetUpdateStatusFields() {
    updatingIndex = 0;
    totalSizeUpdated = 0;
    totalSize = 0;
    numBundlesUpdated = 0;
}

void BundleUpdater::MakeUpdateList() {
    updateList.clear();
    for (const BundleInfo& remote : remoteVersionConfig->Bundles) {
        const BundleInfo* listed = local.find(remote.Name);
        // A download reaches its updated path only after its digest has matched, so one found
        // there from an update that broke off need not be fetched again.
        if (listed && (listed->MD5 == remote.MD5 || Files::exists(local.GetUpdatedPath(remote)))) continue;
        updateList.push_back(remote);
        totalSize += remote.Size;
    }
}

// Starts the next download or, when none is left to start, finishes once all have arrived. With 8
// bundles, 6 start at once; the first two to arrive start the 7th and 8th, the next five do
// nothing here, and the last saves the version file.
void BundleUpdater::UpdateFile() {
    if (updatingIndex < CountToUpdate()) {
        Routines::start(this, download(updateList[updatingIndex++]));
    } else if (numBundlesUpdated == CountToUpdate()) {
        FinishUpdate(local.SaveVersionConfig(merged()));
    }
}

// The bundle is taken by value, so the routine keeps its own copy across the waits, whatever
// becomes of the list.
Routine BundleUpdater::download(BundleInfo bundle) {
    OnOneUpdateStart(report(bundle, 0));
    const std::filesystem::path target = local.GetUpdatedPath(bundle);
    // Written under a temporary name, so that the target path never holds a half-finished
    // download.
    PartialFile file(target.string() + ".tmp");
    // The "/../" steps back from the version file to its folder. Declared after the file, the
    // request is destroyed first and so is aborted while the file it writes to still exists.
    const ScopedRequest request(remoteVersionFileURL + "/../" + bundle.GetUpdatedBundleName() +
                                LocalVersionFile::Suffix);
    request->timeout = downloadTimeOut;
    request->onData = {&file, &PartialFile::append};
    request->send();
    while (!request->isDone()) co_await fixedStep();

    UpdateInfo info = report(bundle, bundle.Size);
    // The report was taken before the shared total grows, so this bundle is added by hand: 100
    // bytes done and a bundle of 50 give 150.
    info.totalSizeUpdated += bundle.Size;
    if (!request->success() || !file.close()) co_return OnUpdateFailed(info);

    totalSizeUpdated += bundle.Size;
    if (!VerifyDownloadedFile(file.path(), bundle.MD5)) {
        Routines::stopAllOf(this);
        co_return OnUpdateFailed(info);
    }
    if (!file.moveTo(target)) co_return OnUpdateFailed(info);

    // Counted before UpdateFile is called, because its finishing test compares this count with the
    // length of the list.
    ++numBundlesUpdated;
    OnOneUpdated(info);
    UpdateFile();
}

// Bundles that the server no longer lists stay.
VersionConfig BundleUpdater::merged() const {
    // Works on a copy, so the local configuration stays as it is until the save.
    VersionConfig config = local.config();
    config.VersionNum = remoteVersionConfig->VersionNum;
    for (const BundleInfo& remote : remoteVersionConfig->Bundles) config.findOrAdd(remote) = remote;
    return config;
}

void BundleUpdater::FinishUpdate(bool succeed) {
    (succeed ? OnAllUpdated : OnUpdateFailed)(report({.Size = 1}, 1));
}

UpdateInfo BundleUpdater::report(const BundleInfo& bundle, uint32_t bundleSizeUpdated) const {
    return {bundle.Name, bundleSizeUpdated, bundle.Size,    totalSizeUpdated,
            totalSize,   numBundlesUpdated, CountToUpdate()};
}

bool BundleUpdater::VerifyDownloadedFile(const std::filesystem::path& filePath, const std::string& md5) {
    const std::optional<std::string> bytes = Files::read(filePath);
    // A file that cannot be read counts as damaged.
    return bytes && CheckByteMd5(*bytes, md5);
}

bool BundleUpdater::CheckByteMd5(std::string_view data, const std::string& md5) {
    // Compared as text, so the listed digest must be written exactly as EncryptMD5 writes it.
    return BundleInfo::EncryptMD5(data) == md5;
}

bool BundleUpdater::VerifyLocalBundles() {
    // Copied, so that a handler called in the loop cannot change the list being walked.
    const std::vector<BundleInfo> bundles = checked::require(remoteVersionConfig, "the remote version file").Bundles;
    UpdateInfo info{.numBundle = static_cast<int>(bundles.size())};
    bool allIntact = true;
    for (const BundleInfo& remote : bundles) {
        info.bundleName = remote.Name;
        ++info.numBundleUpdated;
        OnOneVerifying(info);
        const std::filesystem::path file = local.storedPath(remote);
        // A bundle without a stored file is not damaged and is passed over.
        if (Files::exists(file) && !VerifyDownloadedFile(file, remote.MD5)) {
            // Without its digest the entry no longer matches the remote one, which puts the bundle
            // on the next update list.
            local.forgetDigest(remote.Name);
            // The next update would take a damaged download that is left here for a finished one.
            Files::remove(local.GetUpdatedPath(remote));
            allIntact = false;
        }
        OnOneVerified(info);
    }
    return allIntact;
}

void BundleUpdater::CheckHotfixBundles(const std::string& remoteVersionFileUrl) {
    // When all is intact no update starts, so neither ending signal is sent.
    if (VerifyLocalBundles()) return;
    VersionConfig config = local.config();
    config.NeedFixBundles = true;
    // The flag has to be in the local configuration before the check, as NeedUpdate reads it
    // there.
    if (!local.SaveVersionConfig(std::move(config))) return FinishUpdate(false);
    CheckUpdate(remoteVersionFileUrl);
}

// Takes over one bundle's entry and leaves the version number alone, so a later check still sees
// the remote version as newer.
void BundleUpdater::UpdateLocalVersionConfig(const BundleInfo& downloadedBundle) {
    VersionConfig config = local.config();
    BundleInfo& listed = config.findOrAdd(downloadedBundle);
    listed.Size = downloadedBundle.Size;
    listed.MD5 = downloadedBundle.MD5;
    listed.Encrypted = downloadedBundle.Encrypted;
    if (!local.SaveVersionConfig(std::move(config))) Log::error("The version file cannot be saved");
}

}  // namespace Velmo::AssetBundles
