#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/Asset.h"

class ZipArchive;

// An open bundle. Each asset is decoded when it is first asked for, and shared from then on.
class AssetBundle {
public:
    // Gives nothing for bytes that are not a bundle.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes);

    explicit AssetBundle(std::unique_ptr<ZipArchive> archive);
    ~AssetBundle();

    // Names are compared without regard to case.
    Asset LoadAsset(const std::string& name, AssetType type);
    std::vector<Asset> LoadAllAssets(AssetType type);
    // The asset, followed by those in the folder of its name.
    std::vector<Asset> LoadAssetWithSubAssets(const std::string& name, AssetType type);

    // Closes the bundle. What was taken from it lives for as long as somebody holds it.
    void Unload();
    bool isLoaded() const { return archive != nullptr; }

private:
    std::vector<Asset> loadAll(const std::string& folder, AssetType type);
    Asset loadFile(const std::string& file, AssetType type);

    std::unique_ptr<ZipArchive> archive;
    std::vector<std::string> files;
    std::map<std::pair<std::string, AssetType>, Asset> decoded;
};
