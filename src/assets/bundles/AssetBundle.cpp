/*
 * Reads assets out of a zip archive held in memory. The list of file names is taken once, at
 * opening, and each load searches it by extension and name, then decodes the file or takes the
 * result from the cache.
 */
#include "assets/bundles/AssetBundle.h"

#include "platform/core/Strings.h"
#include "platform/storage/ZipArchive.h"

namespace {

// The name of the asset in a file, if the file is of that type.
std::optional<std::string> assetName(const std::string& file, AssetType type) {
    // For a texture "Icons/Cake.png" gives "Icons/Cake": the folder stays part of the name.
    for (const std::string_view extension : Asset::extensionsOf(type)) {
        if (file.ends_with(extension)) return file.substr(0, file.size() - extension.size());
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes) {
    std::unique_ptr<ZipArchive> archive = ZipArchive::fromBytes(std::move(bytes));
    return archive ? std::make_shared<AssetBundle>(std::move(archive)) : nullptr;
}

// The archive is declared before files, so it is already in place when its names are read.
AssetBundle::AssetBundle(std::unique_ptr<ZipArchive> opened) : archive(std::move(opened)), files(archive->names()) {}

// It is defined here because the header only declares ZipArchive, and a unique_ptr needs the whole
// type to delete it.
AssetBundle::~AssetBundle() = default;

Asset AssetBundle::LoadAsset(const std::string& name, AssetType type) {
    for (const std::string& file : files) {
        const std::optional<std::string> held = assetName(file, type);
        if (held && strings::equalsIgnoringCase(*held, name)) return loadFile(file, type);
    }
    return {};
}

std::vector<Asset> AssetBundle::LoadAllAssets(AssetType type) {
    return loadAll("", type);
}

std::vector<Asset> AssetBundle::LoadAssetWithSubAssets(const std::string& name, AssetType type) {
    // The folder is in lower case because loadAll compares it with lowered file names. "Cake"
    // gives Cake.png first, then what lies under "cake/".
    std::vector<Asset> assets = loadAll(strings::toLower(name) + "/", type);
    if (const Asset main = LoadAsset(name, type)) assets.insert(assets.begin(), main);
    return assets;
}

void AssetBundle::Unload() {
    archive.reset();
    // With no names left, later loads find nothing and do not reach the closed archive.
    files.clear();
    decoded.clear();
}

std::vector<Asset> AssetBundle::loadAll(const std::string& folder, AssetType type) {
    std::vector<Asset> assets;
    for (const std::string& file : files) {
        if (!assetName(file, type) || !strings::toLower(file).starts_with(folder)) continue;
        if (const Asset asset = loadFile(file, type)) assets.push_back(asset);
    }
    return assets;
}

Asset AssetBundle::loadFile(const std::string& file, AssetType type) {
    // The type is part of the key because one .png can be asked for both as a texture and as a
    // sprite.
    if (const auto known = decoded.find({file, type}); known != decoded.end()) return known->second;
    std::optional<std::string> bytes = archive->read(file);
    if (!bytes) return {};
    const Asset asset = Asset::decode(type, *assetName(file, type), std::move(*bytes));
    // Texts are large and read once, so they are not worth keeping.
    if (type != AssetType::Text) decoded[{file, type}] = asset;
    return asset;
}
