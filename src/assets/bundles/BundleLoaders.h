#pragma once

#include <string>

#include "assets/bundles/AssetBundleAutoReleaser.h"

namespace Velmo::AssetBundles {

// Makes a copy of a template from a bundle when its node starts: under `root`, or else beside its node.
class PrefabInstantiator : public AssetBundleAutoReleaser {
public:
    std::string FIELD_AS(bundleName, "_bundleName");
    std::string FIELD_AS(assetName, "_assetName");
    OptionalRef<Node> FIELD_AS(root, "_root");
    HandlerLink<> FIELD_AS(onFinish, "_onFinish");

private:
    void start() override { startRoutine(load()); }
    Routine load();
};

// Shows a sprite from a bundle on its node's image when the node starts.
class SpriteLoader : public AssetBundleAutoReleaser {
public:
    std::string FIELD_AS(bundleName, "_bundleName");
    std::string FIELD_AS(assetName, "_assetName");

private:
    void start() override { startRoutine(load()); }
    Routine load();
};

}  // namespace Velmo::AssetBundles
