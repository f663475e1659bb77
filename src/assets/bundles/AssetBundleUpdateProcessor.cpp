/*
 * Runs the start-up's update check as generators whose yielded values are the progress shown. The
 * first fetches a version number and, if it is higher than the local one, hands the second to the
 * loading manager. The second keeps a processor in its own frame, connects it to the updater's
 * signals and yields until one of them sets the finished flag.
 */
#include "assets/bundles/AssetBundleUpdateProcessor.h"

#include "assets/bundles/AssetBundleManager.h"
#include "assets/bundles/BundleUpdater.h"
#include "framework/loading/LoadingManager.h"
#include "framework/settings/Settings.h"
#include "platform/Host.h"
#include "platform/core/FrameTime.h"
#include "platform/device/Device.h"
#include "platform/net/HttpRequest.h"

using namespace Velmo::AssetBundles;

namespace {

constexpr float versionTimeOut = 3;

}  // namespace

std::string AssetBundleUpdateProcessor::GetUpdateServerRoot() {
    return fmt::format("{}/AssetBundle/Android/{}/", Settings::current().contentServer, Host::device().appVersion);
}

Generator<float> AssetBundleUpdateProcessor::LoadVersionInfo() {
    if (!Host::device().reachable) co_return;

    const auto request = HttpRequest::create(HttpMethod::Get, GetUpdateServerRoot() + "version.txt");
    request->timeout = versionTimeOut;
    request->send();
    // Ends at whichever comes first, the answer or the limit; a request still open then has no
    // success to read.
    for (float timer = FrameTime::delta(); !request->isDone() && timer < versionTimeOut; timer += FrameTime::delta()) {
        co_yield request->progress();
    }

    const std::optional<int> newest = strings::parseInt(request->success() ? request->success()->body : "");
    // An equal number starts nothing: with 12 here, 12 there is passed over and 13 starts the
    // update.
    if (newest && *newest > AssetBundleManager::Instance().VersionNumber()) {
        LoadingManager::Instance().CreateLoadingProcess(CheckUpdate());
    }
    co_yield 1;
}

Generator<float> AssetBundleUpdateProcessor::CheckUpdate() {
    co_yield 0;

    // The listeners end with the processor.
    AssetBundleUpdateProcessor processor;
    BundleUpdater& updater = AssetBundleManager::Instance().updater();
    // Connected before the check starts, so that none of its signals passes unheard. Success and
    // failure share one handler, as either must end the wait below.
    updater.OnAllUpdated.add({&processor, &AssetBundleUpdateProcessor::UpdateFinished});
    updater.OnUpdateFailed.add({&processor, &AssetBundleUpdateProcessor::UpdateFinished});
    updater.OnUpdateNeeded.add({&processor, &AssetBundleUpdateProcessor::OnUpdateNeeded});
    updater.OnOneUpdated.add({&processor, &AssetBundleUpdateProcessor::OnOneUpdated});
    updater.CheckUpdate(GetUpdateServerRoot() + "publish/vc");

    while (!processor.updateFinished) co_yield processor.updateProgress;
    co_yield 1;
}

void AssetBundleUpdateProcessor::OnUpdateNeeded(uint32_t) {
    // Agrees at once; the updater's routine waits for this before its first download.
    AssetBundleManager::Instance().updater().StartUpdating();
    updateProgress = 0;
}

void AssetBundleUpdateProcessor::OnOneUpdated(const UpdateInfo& info) {
    // Guards the division. With 30 of 120 bytes arrived the progress becomes 0.25.
    if (info.totalSize == 0) return;
    updateProgress = static_cast<float>(info.totalSizeUpdated) / static_cast<float>(info.totalSize);
}

void AssetBundleUpdateProcessor::UpdateFinished(const UpdateInfo&) {
    updateFinished = true;
}
