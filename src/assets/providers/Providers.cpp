/*
 * Connects each kind of request to the system that serves it: packaged resources, JSON texts, the
 * download queue or the address catalogue. The asynchronous asset loads share one pattern: make a
 * handle, start the underlying load, and let the resource manager run a routine that polls the
 * load and completes the handle. The handle is returned while that routine is still waiting.
 */
#include "assets/providers/Providers.h"

#include "assets/bundles/AssetBundleManager.h"
#include "assets/bundles/AssetBundleUtils.h"
#include "assets/catalogue/AddressCatalogue.h"
#include "assets/download/LoadMgr.h"
#include "assets/providers/ResourceManager.h"

using namespace Velmo::AssetBundles;

Asset ResourceProvider::LoadAsset(const std::string& path, AssetType type) {
    return Asset::fromResources(type, path);
}

std::optional<std::string> ConfigProvider::LoadData(const std::string& path) {
    return LoadMgr::LoadText(path, ".json");
}

std::shared_ptr<ProvideHandle> ConfigProvider::LoadAssetAsync(const std::string& path, AssetType) {
    const auto handle = std::make_shared<ProvideHandle>(ProvideType::Config, path);
    std::string bundle, asset;
    if (!AssetBundleUtils::ResolveAssetPath(path, bundle, asset)) {
        // A path that cannot be resolved still gets a handle. It completes a frame later with an
        // empty asset, so the caller sees the failure in the same way as that of a real load.
        resourceManager.startRoutine(handle->IESetCompleted({}));
        return handle;
    }
    const auto load = AssetBundleManager::Instance().LoadAssetAsync<TextAsset>(bundle, asset);
    // Both functions hold the load, which keeps it alive until its asset has been handed to the
    // handle.
    resourceManager.startRoutine(
        handle->WaitForCompletion([load] { return load->IsDone(); }, [load] { return Asset(load->asset()); }));
    return handle;
}

int WebDataProvider::LoadDataAsync(const std::string& path, LoadDataCallback callback, Callback<float> progressCallback,
                                   bool insertTop) {
    // The number returned is the queue's own id, the one that LoadManager::Cancel takes.
    return LoadManager::ins().Load(path, std::move(callback), std::move(progressCallback), insertTop);
}

std::shared_ptr<ProvideHandle> AddressableProvider::LoadAssetAsync(const std::string& path, AssetType type) {
    const std::shared_ptr<CatalogueLoad> load = AddressCatalogue::ins().LoadAssetAsync(path, type);
    const auto handle = std::make_shared<ProvideHandle>(ProvideType::Addressable, path);
    // ProvideHandle::Release gives the load back through this pointer, and does nothing for a
    // catalogue handle without it.
    handle->addressableHand = load;

    // Progress goes first: a completion may release the load, after which it would read 0.
    const auto isDone = [load] { return load->IsDone(); };
    resourceManager.startRoutine(
        handle->WaitForProgress(isDone, [load] { return load->IsValid() ? load->Percent() : 0; }));
    resourceManager.startRoutine(handle->WaitForCompletion(isDone, [load] { return load->Result(); }));
    return handle;
}
