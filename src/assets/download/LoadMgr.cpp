/*
 * Looks a file up by name on the device, in the packaged resources or in both, and answers a
 * missing one with an empty result.
 */
#include "assets/download/LoadMgr.h"

#include "assets/download/FileMgr.h"
#include "platform/core/Log.h"

std::optional<std::string> LoadMgr::LoadText(const std::string& s_file, const std::string& type) {
    // The extension belongs to the device file alone: "cfg/a" with ".json" tries cfg/a.json on the
    // device, then plain cfg/a in the package.
    if (FileMgr::IsExistsByLoc(s_file + type)) return FileMgr::ReadLocalText(s_file + type);
    if (const auto packaged = Asset::fromResources(AssetType::Text, s_file).as<TextAsset>()) return packaged->text;
    Log::info("load text error file:{}", s_file);
    return std::nullopt;
}

std::optional<std::string> LoadMgr::LoadLocalData(const std::string& s_file, const std::string& type) {
    // A miss is not logged, because a caller such as TextureLoadDefault only probes here and then
    // looks elsewhere.
    if (!FileMgr::IsExistsByLoc(s_file + type)) return std::nullopt;
    return FileMgr::ReadLocal(s_file + type);
}

Asset LoadMgr::Load(const std::string& s_file, AssetType type) {
    const Asset asset = Asset::fromResources(type, s_file);
    if (!asset) Log::info("load error file:{}", s_file);
    return asset;
}
