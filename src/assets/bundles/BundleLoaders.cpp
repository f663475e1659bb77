/*
 * Loads one asset from a bundle in a routine and puts it into the scene once the wait is over.
 */
#include "assets/bundles/BundleLoaders.h"

#include "assets/bundles/AssetBundleManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"

namespace Velmo::AssetBundles {

COMPONENT(PrefabInstantiator);
COMPONENT(SpriteLoader);

Routine PrefabInstantiator::load() {
    const auto operation = AssetBundleManager::Instance().LoadAssetAsync<Template>(bundleName, assetName);
    // Recorded before the wait, so that a load still under way is already noted.
    Recorder.RecordAssetBundle(bundleName);
    co_await *operation;
    // Without an asset no copy is made and `onFinish` stays silent.
    if (!operation->asset()) co_return;
    operation->asset()->instantiate(root ? Ref<Node>(root) : node()->parent());
    onFinish();
}

Routine SpriteLoader::load() {
    const auto operation = AssetBundleManager::Instance().LoadAssetAsync<Sprite>(bundleName, assetName);
    Recorder.RecordAssetBundle(bundleName);
    co_await *operation;
    if (operation->asset()) node()->get<Image>()->setSprite(operation->asset());
}

}  // namespace Velmo::AssetBundles
