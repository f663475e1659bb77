#pragma once

#include <string>

#include "platform/core/OrderedMap.h"
#include "platform/scene/Node.h"

namespace Velmo::AssetBundles {

class AssetBundleManager;

// Counts bundle loads, so that they can be given back together.
class AssetBundleRecorder {
public:
    void RecordAssetBundle(const std::string& assetBundleName);
    void UnloadAll();

private:
    OrderedMap<std::string, int> counts;
    // Held so that the end of the game does not bring a new manager to life.
    Ref<AssetBundleManager> manager;
};

// Gives the recorded loads back when its node is destroyed.
class AssetBundleAutoReleaser : public Component {
public:
    static void AutoReleaseAssetBundle(const Ref<Node>& go, const std::string& assetBundleName);

    AssetBundleRecorder Recorder;

private:
    void onDestroy() override { Recorder.UnloadAll(); }
};

}  // namespace Velmo::AssetBundles
