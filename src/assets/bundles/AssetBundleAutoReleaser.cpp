/*
 * Ties bundle loads to the life of a node: a name recorded three times is given back with a count
 * of 3 when the node is destroyed.
 */
#include "assets/bundles/AssetBundleAutoReleaser.h"

#include "assets/bundles/AssetBundleManager.h"

namespace Velmo::AssetBundles {

void AssetBundleRecorder::RecordAssetBundle(const std::string& assetBundleName) {
    manager = &AssetBundleManager::Instance();
    ++counts.getOrAdd(assetBundleName);
}

void AssetBundleRecorder::UnloadAll() {
    if (manager) {
        for (const auto& [name, count] : counts) manager->UnloadAssetBundle(name, count);
    }
    // A second call then gives nothing back twice.
    counts.clear();
}

void AssetBundleAutoReleaser::AutoReleaseAssetBundle(const Ref<Node>& go, const std::string& assetBundleName) {
    go->getOrAdd<AssetBundleAutoReleaser>()->Recorder.RecordAssetBundle(assetBundleName);
}

}  // namespace Velmo::AssetBundles
