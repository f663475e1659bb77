#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assets/bundles/AssetBundleLoadOperation.h"
#include "framework/singleton/MonoSingleton.h"

namespace Velmo::AssetBundles {

class BundleUpdater;
class LocalVersionFile;
struct BundleInfo;

// Loads bundles and their assets. Every load that reaches a bundle adds a reference to it, and the bundle is unloaded
// when all are given back. A load that finds nothing logs it and gives nothing. Bundle names are case-sensitive.
class AssetBundleManager : public Singleton::MonoSingleton<AssetBundleManager> {
public:
    AssetBundleManager();
    ~AssetBundleManager() override;

    // The version file that the game is packaged with, among the resources.
    static constexpr const char* packagedVersionFile = "publish/vc";

    using MonoSingleton::Init;
    void Init(const std::string& localVersionFilePath, const std::string& bundleKey);

    LocalVersionFile& versionFile() { return *local; }
    BundleUpdater& updater() { return *hotUpdate; }
    int VersionNumber() const;

    // The name under which a bundle is listed: a localised one gains a point and `LocalizeExtension`.
    std::string GetBundleName(const std::string& bundleName) const;
    // The listed bundles in that folder, such as "prefabs", by their names without a language, in the order listed.
    std::vector<std::string> bundlesIn(std::string_view folder) const;
    bool AssetBundleExists(const std::string& bundleName) const;
    // Whether the bundle is open, or being opened.
    bool IsAssetBundleLoaded(const std::string& bundleName) const;
    const std::vector<std::string>* GetAssetBundleDependency(const std::string& bundleName) const;
    uint32_t GetAssetBundleSize(const std::string& bundleName) const;

    std::shared_ptr<AssetBundle> LoadAssetBundle(const std::string& bundleName, bool persistent = false);
    std::shared_ptr<LoadAssetBundleOperation> LoadAssetBundleAsync(const std::string& bundleName,
                                                                   bool persistent = false);

    // T is TextAsset, Texture, Sprite or Template.
    template <class T>
    AssetPtr<T> LoadAsset(const std::string& bundleName, const std::string& assetName) {
        return loadAsset(bundleName, assetName, assetTypeOf<T>(), Log::Level::Warning).template as<T>();
    }
    Asset LoadAsset(const std::string& bundleName, const std::string& assetName, AssetType type);
    template <class T>
    std::vector<AssetPtr<T>> LoadAllAssets(const std::string& bundleName, bool persistent = false) {
        return assetsAs<T>(loadSeveral({bundleName, "", persistent}, assetTypeOf<T>(), Scope::All));
    }
    template <class T>
    std::vector<AssetPtr<T>> LoadAssetWithSubAssets(const std::string& bundleName, const std::string& assetName) {
        return assetsAs<T>(loadSeveral({bundleName, assetName}, assetTypeOf<T>(), Scope::WithSubAssets));
    }

    template <class T>
    std::shared_ptr<LoadAssetOperation<T>> LoadAssetAsync(const std::string& bundleName, const std::string& assetName) {
        return startLoad<LoadAssetOperation, T>(bundleName, assetName, Scope::One);
    }
    template <class T>
    std::shared_ptr<LoadMultiAssetsOperation<T>> LoadAllAssetsAsync(const std::string& bundleName) {
        return startLoad<LoadMultiAssetsOperation, T>(bundleName, "", Scope::All);
    }
    template <class T>
    std::shared_ptr<LoadMultiAssetsOperation<T>> LoadAssetWithSubAssetsAsync(const std::string& bundleName,
                                                                             const std::string& assetName) {
        return startLoad<LoadMultiAssetsOperation, T>(bundleName, assetName, Scope::WithSubAssets);
    }

    // A scene is a template, found in the bundle or else as the packaged resource "Scenes/" and its name.
    void LoadScene(const std::string& bundleName, const std::string& levelName, bool additive);
    std::shared_ptr<LoadSceneOperation> LoadSceneAsync(const std::string& bundleName, const std::string& levelName,
                                                       bool additive);

    static std::optional<std::string> LoadFile(const std::string& path, bool fromResourcesPath);
    std::optional<std::string> Decrypt(std::string_view data) const;

    void UnloadAssetBundle(const std::string& bundleName, int refCount = 1);
    // Assets are shared, so those still in use stay alive either way.
    void UnloadAllAssetBundles(bool includePersistent);

    std::string LocalizeExtension;

private:
    struct AssetBundleCache;
    using Entry = std::shared_ptr<AssetBundleCache>;
    enum class Scope { One, WithSubAssets, All };

    template <template <class> class Operation, class T>
    std::shared_ptr<Operation<T>> startLoad(const std::string& bundleName, const std::string& assetName, Scope scope) {
        auto operation = std::make_shared<Operation<T>>(bundleName, assetName);
        startRoutine(loadAssetsRoutine(operation, assetTypeOf<T>(), scope));
        return operation;
    }

    Entry findEntry(const std::string& name) const;
    Entry CacheAssetBundle(const std::string& name, std::shared_ptr<AssetBundle> bundle, bool persistent);
    std::vector<std::string> loadDependencies(const BundleInfo& info, bool persistent);
    std::shared_ptr<AssetBundle> open(const BundleInfo& info) const;
    Asset loadAsset(const std::string& bundleName, const std::string& assetName, AssetType type, Log::Level missLevel);
    std::vector<Asset> loadSeveral(const LoadAssetsOperation& wanted, AssetType type, Scope scope);
    static std::vector<Asset> take(AssetBundle& bundle, const std::string& assetName, AssetType type, Scope scope);

    Routine acquireBundle(std::shared_ptr<AssetBundleLoadOperation> operation);
    Routine acquireDependencies(Entry entry, std::vector<std::string> dependencies, bool persistent);
    Routine loadBundleRoutine(std::shared_ptr<LoadAssetBundleOperation> operation);
    Routine loadAssetsRoutine(std::shared_ptr<LoadAssetsOperation> operation, AssetType type, Scope scope);
    Routine loadSceneRoutine(std::shared_ptr<LoadSceneOperation> operation);

    std::unique_ptr<LocalVersionFile> local;
    std::unique_ptr<BundleUpdater> hotUpdate;
    std::string password;
    std::unordered_map<std::string, Entry> assetBundleCache;
    std::unordered_set<std::string> loadingDependenciesOf;
};

}  // namespace Velmo::AssetBundles
