/*
 * Keeps bundles open for as long as they are in use. A name is resolved to its localized form,
 * then sought in the cache, and only then in the local version file, by which the bundle is read,
 * decrypted if need be and opened with its dependencies. Synchronous loads finish within the call;
 * asynchronous ones are routines that put an entry with a pending Request in the same cache, so
 * both kinds can meet on one bundle. UnloadAssetBundle takes uses back, and the last one closes
 * the bundle and releases its dependencies.
 */
#include "assets/bundles/AssetBundleManager.h"

#include "assets/bundles/AssetBundle.h"
#include "assets/bundles/BundleUpdater.h"
#include "assets/bundles/LocalVersionFile.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/storage/Files.h"
#include "platform/storage/Xxtea.h"

namespace Velmo::AssetBundles {

// The cache's record of one bundle. Routines share it while they wait, so it can outlive its place
// in the cache.
struct AssetBundleManager::AssetBundleCache {
    bool InUse() const { return Persistent || referenceCount > 0; }

    // Persistence sticks, and uses are no longer counted once it is set: retaining with false,
    // true and false leaves a count of 1 and a persistent entry.
    void Retain(bool persistent) {
        Persistent |= persistent;
        if (!Persistent) ++referenceCount;
    }

    // Finishes a pending open in place.
    const std::shared_ptr<AssetBundle>& opened() {
        // The Request is cleared before it runs, so a bundle is opened once, and a failed open is
        // not tried again through this entry.
        if (Request) bundle = std::exchange(Request, nullptr)();
        return bundle;
    }

    void unload() {
        Persistent = false;
        referenceCount = 0;
        // Dropping the Request ends the wait of the routines that share this entry; they then find
        // no bundle.
        Request = nullptr;
        if (bundle) std::exchange(bundle, nullptr)->Unload();
    }

    std::shared_ptr<AssetBundle> bundle;  // Empty while the open is pending, and after it failed.
    std::function<std::shared_ptr<AssetBundle>()> Request;
    bool Persistent = false;
    int referenceCount = 0;
    // The dependencies on which it holds a reference. An update may change the listed ones meanwhile.
    std::vector<std::string> held;
};

namespace {

constexpr const char* sceneTag = "Scene";

void logMissing(Log::Level level, const std::string& bundleName, const std::string& assetName) {
    Log::write(level, fmt::format("Asset loading failed bundle:{}, asset:{}", bundleName, assetName));
}

// Roots that were made by code, such as those of the singletons, outlive a change of scene.
void closeOpenScenes(const std::string& nextScene) {
    for (const Ref<Node>& root : Scene::top().children()) {
        if (root->tag() == sceneTag) root->destroy();
    }
    Scene::setName(nextScene);
}

// The bundle may be null. A level that it does not hold is sought among the resources, "Home" as
// "Scenes/Home". The scene is found before the open ones are closed, so a missing level leaves
// them standing.
void openScene(AssetBundle* bundle, const std::string& levelName, bool additive) {
    Asset scene = bundle ? bundle->LoadAsset(levelName, AssetType::Template) : Asset();
    if (!scene) scene = Asset::fromResources(AssetType::Template, "Scenes/" + levelName);
    if (!scene) return Log::error("There is no scene named {}", levelName);
    if (!additive) closeOpenScenes(levelName);
    const Ref<Node> root = scene.as<Template>()->instantiate();
    root->setTag(sceneTag);
}

}  // namespace

// The updater is built on *local, and members are initialized in the order of their declaration,
// so local has to be declared first.
AssetBundleManager::AssetBundleManager()
    : local(std::make_unique<LocalVersionFile>()), hotUpdate(std::make_unique<BundleUpdater>(*local)) {}

AssetBundleManager::~AssetBundleManager() {
    // Others may still share a bundle, so each is closed outright instead of only being let go.
    for (const auto& [name, entry] : assetBundleCache) entry->unload();
}

// This has to come before the first load, since names are looked up in the file read here and
// encrypted bundles are opened with this key.
void AssetBundleManager::Init(const std::string& localVersionFilePath, const std::string& bundleKey) {
    password = bundleKey;
    local->LoadLocalVersionFile(localVersionFilePath);
}

int AssetBundleManager::VersionNumber() const {
    return local->config().VersionNum;
}

// With "en" as LocalizeExtension, a localized "ui/shop" becomes "ui/shop.en", and any other name
// stays as it is. The cache is keyed by the result.
std::string AssetBundleManager::GetBundleName(const std::string& bundleName) const {
    return local->isLocalized(bundleName) ? bundleName + "." + LocalizeExtension : bundleName;
}

std::vector<std::string> AssetBundleManager::bundlesIn(std::string_view folder) const {
    std::vector<std::string> names;
    if (!local) return names;
    // The slash keeps the folder "ui" from also taking in "uikit/shop".
    const std::string prefix = fmt::format("{}/", folder);
    for (const BundleInfo& bundle : local->config().Bundles) {
        if (!bundle.Name.starts_with(prefix)) continue;
        std::string name = bundle.Name;
        // A bundle of one language stands for the others too.
        if (const size_t point = name.find('.');
            point != std::string::npos && local->isLocalized(name.substr(0, point)))
            name.resize(point);
        // "ui/shop.en" and "ui/shop.de" have both become "ui/shop" by now, which is listed once.
        if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

bool AssetBundleManager::AssetBundleExists(const std::string& bundleName) const {
    return local->find(GetBundleName(bundleName)) != nullptr;
}

// An entry exists from the start of an asynchronous load, so this also holds while the open is
// still pending.
bool AssetBundleManager::IsAssetBundleLoaded(const std::string& bundleName) const {
    return findEntry(GetBundleName(bundleName)) != nullptr;
}

const std::vector<std::string>* AssetBundleManager::GetAssetBundleDependency(const std::string& bundleName) const {
    const BundleInfo* info = local->find(GetBundleName(bundleName));
    return info ? &info->Dependency : nullptr;
}

uint32_t AssetBundleManager::GetAssetBundleSize(const std::string& bundleName) const {
    const BundleInfo* info = local->find(GetBundleName(bundleName));
    return info ? info->Size : 0;
}

// Every call that finds or makes an entry counts as one use, unless the entry is persistent: after
// two loads, one unload leaves the bundle open. Dependencies are retained only when the entry is
// made, not on later calls.
std::shared_ptr<AssetBundle> AssetBundleManager::LoadAssetBundle(const std::string& bundleName, bool persistent) {
    const std::string name = GetBundleName(bundleName);
    if (const Entry entry = findEntry(name)) {
        entry->Retain(persistent);
        // If an asynchronous load is still pending, its open is finished here, and its routine
        // then takes the same bundle.
        return entry->opened();
    }
    const BundleInfo* info = local->find(name);
    if (!info) {
        Log::warning("Asset bundle loading error! Bundle info not found for name:{}", name);
        return nullptr;
    }

    std::vector<std::string> held = loadDependencies(*info, persistent);
    if (info->Encrypted && !Files::exists(local->GetUpdatedPath(*info))) {
        Log::error("In package asset bundle cannot be loaded synchronously. Bundle name: {}", name);
        return nullptr;
    }
    const Entry entry = CacheAssetBundle(name, open(*info), persistent);
    entry->held = std::move(held);
    return entry->bundle;
}

// Loads what a bundle depends on and returns the names on which it now holds a use, leaving out
// those that got no entry.
std::vector<std::string> AssetBundleManager::loadDependencies(const BundleInfo& info, bool persistent) {
    std::vector<std::string> held;
    loadingDependenciesOf.insert(info.Name);
    for (const std::string& listed : info.Dependency) {
        const std::string dependency = GetBundleName(listed);
        // A version file may hold a cycle.
        if (loadingDependenciesOf.contains(dependency)) continue;
        LoadAssetBundle(dependency, persistent);
        if (findEntry(dependency)) held.push_back(dependency);
    }
    loadingDependenciesOf.erase(info.Name);
    return held;
}

// A file that is missing, cannot be decrypted or is no bundle ends in the same way, with null and
// one log line.
std::shared_ptr<AssetBundle> AssetBundleManager::open(const BundleInfo& info) const {
    std::optional<std::string> bytes = Files::read(local->storedPath(info));
    if (bytes && info.Encrypted) bytes = Decrypt(*bytes);
    std::shared_ptr<AssetBundle> bundle = bytes ? AssetBundle::LoadFromMemory(std::move(*bytes)) : nullptr;
    if (!bundle) Log::error("The bundle {} cannot be opened", info.Name);
    return bundle;
}

AssetBundleManager::Entry AssetBundleManager::findEntry(const std::string& name) const {
    const auto found = assetBundleCache.find(name);
    return found == assetBundleCache.end() ? nullptr : found->second;
}

AssetBundleManager::Entry AssetBundleManager::CacheAssetBundle(const std::string& name,
                                                               std::shared_ptr<AssetBundle> bundle, bool persistent) {
    const Entry entry = std::make_shared<AssetBundleCache>();
    entry->bundle = std::move(bundle);
    // The first use is counted here, so callers do not retain a new entry again.
    entry->Retain(persistent);
    // For a name already cached, emplace keeps the old entry, and that is the one returned.
    const auto [cached, isNew] = assetBundleCache.emplace(name, entry);
    if (!isNew) Log::error("Cache asset bundle duplicated! name:{}", name);
    return cached->second;
}

Asset AssetBundleManager::LoadAsset(const std::string& bundleName, const std::string& assetName, AssetType type) {
    return loadAsset(GetBundleName(bundleName), assetName, type, Log::Level::Error);
}

Asset AssetBundleManager::loadAsset(const std::string& bundleName, const std::string& assetName, AssetType type,
                                    Log::Level missLevel) {
    // Each asset loaded by its bundle's name adds a use of the bundle, which stays open until that
    // use is given back.
    const std::shared_ptr<AssetBundle> bundle = LoadAssetBundle(bundleName);
    if (!bundle) return {};
    const Asset asset = bundle->LoadAsset(assetName, type);
    if (!asset) logMissing(missLevel, bundleName, assetName);
    return asset;
}

std::vector<Asset> AssetBundleManager::loadSeveral(const LoadAssetsOperation& wanted, AssetType type, Scope scope) {
    if (const auto bundle = LoadAssetBundle(wanted.bundleName, wanted.persistent)) {
        return take(*bundle, wanted.assetName, type, scope);
    }
    Log::error("Asset bundle not exist with name {}", GetBundleName(wanted.bundleName));
    return {};
}

// A single asset that is missing gives an empty list, not a list with an empty Asset, so callers
// can tell a miss by empty().
std::vector<Asset> AssetBundleManager::take(AssetBundle& bundle, const std::string& assetName, AssetType type,
                                            Scope scope) {
    if (scope == Scope::All) return bundle.LoadAllAssets(type);
    if (scope == Scope::WithSubAssets) return bundle.LoadAssetWithSubAssets(assetName, type);
    const Asset asset = bundle.LoadAsset(assetName, type);
    return asset ? std::vector{asset} : std::vector<Asset>();
}

std::shared_ptr<LoadAssetBundleOperation> AssetBundleManager::LoadAssetBundleAsync(const std::string& bundleName,
                                                                                   bool persistent) {
    const auto operation = std::make_shared<LoadAssetBundleOperation>(bundleName, persistent);
    // The routine shares the operation, so the caller may drop it without ending the load.
    startRoutine(loadBundleRoutine(operation));
    return operation;
}

// Opens the operation's bundle or joins an open under way. It leaves done alone, because the
// routines that call it still have work of their own to finish.
Routine AssetBundleManager::acquireBundle(std::shared_ptr<AssetBundleLoadOperation> operation) {
    const std::string name = GetBundleName(operation->bundleName);
    Entry entry = findEntry(name);
    if (entry) {
        entry->Retain(operation->persistent);
        while (entry->Request) co_await nextFrame();
    } else if (const BundleInfo* info = local->find(name)) {
        // The entry is cached before the first wait, so that another load of this bundle joins it
        // instead of starting a second open.
        entry = CacheAssetBundle(name, nullptr, operation->persistent);
        // The bundle's info is copied, as are its dependencies below, since an update may change
        // the version file's list while this routine waits.
        entry->Request = [this, listed = *info] { return open(listed); };
        const std::vector<std::string> dependencies = info->Dependency;
        co_await acquireDependencies(entry, dependencies, operation->persistent);
        co_await nextFrame();
    } else {
        Log::error("Asset bundle loading asynchronous error! Bundle info not found by name: {}", name);
        co_return;
    }
    // The open happens here, unless a synchronous load has already done it. If the entry was
    // unloaded meanwhile, the result is null.
    operation->bundle = entry->opened();
}

Routine AssetBundleManager::acquireDependencies(Entry entry, std::vector<std::string> dependencies, bool persistent) {
    for (const std::string& listed : dependencies) {
        // Once the entry has been released, its held names have already been given back, and uses
        // taken after that would stay behind.
        if (!entry->InUse()) break;
        const std::string dependency = GetBundleName(listed);
        // The name is noted before the wait below, so an unload during that wait gives this use
        // back too.
        if (local->find(dependency)) entry->held.push_back(dependency);
        // A cached one is not waited for, which also ends a cycle.
        if (const Entry cached = findEntry(dependency)) {
            cached->Retain(false);
        } else {
            const auto nested = std::make_shared<LoadAssetBundleOperation>(dependency, persistent);
            co_await acquireBundle(nested);
        }
    }
}

Routine AssetBundleManager::loadBundleRoutine(std::shared_ptr<LoadAssetBundleOperation> operation) {
    co_await acquireBundle(operation);
    operation->done = true;
}

Routine AssetBundleManager::loadAssetsRoutine(std::shared_ptr<LoadAssetsOperation> operation, AssetType type,
                                              Scope scope) {
    co_await acquireBundle(operation);
    co_await nextFrame();
    // Nothing is awaited from here to the end, so a routine waiting for done finds the loaded
    // assets in place when it goes on.
    operation->done = true;
    if (!operation->bundle) co_return;
    operation->loaded = take(*operation->bundle, operation->assetName, type, scope);
    // A bundle without assets of the type is no miss when all of them were asked for.
    if (operation->loaded.empty() && scope != Scope::All) {
        logMissing(Log::Level::Error, operation->bundleName, operation->assetName);
    }
}

void AssetBundleManager::LoadScene(const std::string& bundleName, const std::string& levelName, bool additive) {
    openScene(LoadAssetBundle(bundleName).get(), levelName, additive);
}

std::shared_ptr<LoadSceneOperation> AssetBundleManager::LoadSceneAsync(const std::string& bundleName,
                                                                       const std::string& levelName, bool additive) {
    const auto operation = std::make_shared<LoadSceneOperation>(GetBundleName(bundleName), levelName, additive);
    startRoutine(loadSceneRoutine(operation));
    return operation;
}

Routine AssetBundleManager::loadSceneRoutine(std::shared_ptr<LoadSceneOperation> operation) {
    co_await acquireBundle(operation);
    co_await nextFrame();
    operation->done = true;
    // This runs without a bundle too, since the level may be among the resources.
    openScene(operation->bundle.get(), operation->levelName, operation->additive);
}

// A resource's path goes without its extension, a file's path with it.
std::optional<std::string> AssetBundleManager::LoadFile(const std::string& path, bool fromResourcesPath) {
    if (!fromResourcesPath) return Files::read(path);
    const auto resource = Asset::fromResources(AssetType::Text, path).as<TextAsset>();
    return resource ? std::optional(resource->text) : std::nullopt;
}

std::optional<std::string> AssetBundleManager::Decrypt(std::string_view data) const {
    return Xxtea::decrypt(data, password);
}

// Takes back refCount uses at once, as the recorder does for a node. With 3 uses, taking 2 leaves
// the bundle open, and the third closes it. A persistent entry is left alone.
void AssetBundleManager::UnloadAssetBundle(const std::string& bundleName, int refCount) {
    const std::string name = GetBundleName(bundleName);
    const Entry entry = findEntry(name);
    if (!entry || entry->Persistent) return;
    entry->referenceCount -= refCount;
    if (entry->InUse()) return;

    entry->unload();
    // The entry leaves the cache before its dependencies are released, so a cycle that leads back
    // to this name finds nothing and ends. The local pointer keeps the list of held names alive
    // for the loop.
    assetBundleCache.erase(name);
    for (const std::string& dependency : entry->held) UnloadAssetBundle(dependency);
}

// Closes entries whatever their count. Dependencies are not followed, because they are entries of
// the same cache and are judged by the same test.
void AssetBundleManager::UnloadAllAssetBundles(bool includePersistent) {
    std::erase_if(assetBundleCache, [&](const auto& cached) {
        const bool goes = includePersistent || !cached.second->Persistent;
        if (goes) cached.second->unload();
        return goes;
    });
}

}  // namespace Velmo::AssetBundles
