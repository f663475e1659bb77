/*
 * Holds the state of loads that run over several frames. The caller and a routine of
 * AssetBundleManager share an operation: the routine fills in the bundle and the assets and sets
 * done, and the caller waits for that and then reads the typed result.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/Asset.h"
#include "platform/core/Routine.h"

class AssetBundle;

namespace Velmo::AssetBundles {

// A load that goes on over later frames; a routine waits for it with `co_await *operation`. It always ends: a load
// that finds nothing is done with an empty result.
class AssetBundleLoadOperation {
public:
    AssetBundleLoadOperation(std::string bundleName, bool persistent)
        : bundleName(std::move(bundleName)), persistent(persistent) {}

    bool IsDone() const { return done; }
    // The condition refers to this operation, so whoever waits has to keep it alive until the wait
    // ends.
    Wait operator co_await() const {
        return until([this] { return done; });
    }

    std::string bundleName;
    bool persistent;
    // Null until the bundle is open, and still null at the end if it could not be opened.
    std::shared_ptr<AssetBundle> bundle;

private:
    friend class AssetBundleManager;
    bool done = false;
};

using LoadAssetBundleOperation = AssetBundleLoadOperation;

// What the asset operations of all types share.
class LoadAssetsOperation : public AssetBundleLoadOperation {
public:
    LoadAssetsOperation(std::string bundleName, std::string assetName, bool persistent = false)
        : AssetBundleLoadOperation(std::move(bundleName), persistent), assetName(std::move(assetName)) {}

    std::string assetName;
    std::vector<Asset> loaded;
};

// Keeps the order and the length: an asset of another type leaves a null in its place.
template <class T>
std::vector<AssetPtr<T>> assetsAs(const std::vector<Asset>& assets) {
    std::vector<AssetPtr<T>> typed;
    for (const Asset& asset : assets) typed.push_back(asset.as<T>());
    return typed;
}

template <class T>
class LoadAssetOperation : public LoadAssetsOperation {
public:
    using LoadAssetsOperation::LoadAssetsOperation;
    // Null before the load is done as well as after a miss.
    AssetPtr<T> asset() const { return loaded.empty() ? nullptr : loaded.front().template as<T>(); }
};

template <class T>
class LoadMultiAssetsOperation : public LoadAssetsOperation {
public:
    using LoadAssetsOperation::LoadAssetsOperation;
    std::vector<AssetPtr<T>> assets() const { return assetsAs<T>(loaded); }
};

class LoadSceneOperation : public AssetBundleLoadOperation {
public:
    LoadSceneOperation(std::string bundleName, std::string levelName, bool additive)
        : AssetBundleLoadOperation(std::move(bundleName), false), levelName(std::move(levelName)), additive(additive) {}

    std::string levelName;
    // When false, the scenes already open are closed first.
    bool additive;
};

}  // namespace Velmo::AssetBundles
