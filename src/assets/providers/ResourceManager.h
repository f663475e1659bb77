/*
 * Gives typed access to several sources of assets. The ResourceType picks a provider from a table
 * that Init fills, and the template argument becomes an AssetType or the type into which JSON text
 * is parsed. A provider that lacks the operation logs it and gives an empty answer.
 */
#pragma once

#include <map>

#include "assets/providers/ProvideBase.h"
#include "framework/singleton/MonoSingleton.h"

// The keys of the provider table. A new kind also needs its entry in ResourceManager::Init.
enum class ResourceType { Resource, Config, WebData, Addressable };

// Passes a load to the provider of its kind, and adds nothing to it.
class ResourceManager : public Velmo::Singleton::MonoSingleton<ResourceManager> {
public:
    void Init() override;

    template <class T>
    std::optional<T> LoadData(ResourceType type, const std::string& path) {
        const std::optional<std::string> text = provider(type).LoadData(path);
        return text ? std::optional(fromJsonText<T>(*text)) : std::nullopt;
    }
    // Gives 0, and never calls back, when the provider has no such operation.
    int LoadDataAsync(ResourceType type, const std::string& path, LoadDataCallback callback,
                      Callback<float> progressCallback = {}, bool insertTop = false) {
        return provider(type).LoadDataAsync(path, std::move(callback), std::move(progressCallback), insertTop);
    }
    std::shared_ptr<ProvideHandle> UpdateAsset(ResourceType type, const std::string& path, float timeout) {
        return provider(type).UpdateAsset(path, timeout);
    }
    template <class T>
    AssetPtr<T> LoadAsset(ResourceType type, const std::string& path) {
        return provider(type).LoadAsset(path, assetTypeOf<T>()).template as<T>();
    }
    template <class T>
    std::shared_ptr<ProvideHandle> LoadAssetAsync(ResourceType type, const std::string& path) {
        // The type only guides the load: the handle holds a plain Asset, which the caller
        // converts.
        return provider(type).LoadAssetAsync(path, assetTypeOf<T>());
    }

    // The lookup throws std::out_of_range for a kind without an entry, so Init must run first.
    ProvideBase& provider(ResourceType type) { return *Providers.at(type); }

private:
    std::map<ResourceType, std::unique_ptr<ProvideBase>> Providers;
};
