/*
 * Collects content in memory and turns it into a map from output path to bytes. Resources and
 * server images enter that map at once, while bundle assets and catalogue entries wait until
 * finish, because zips, digests and listings need the complete set. Bundles, catalogue files and
 * the bundle listing are stored twice, under a local path and under the update path. Finishing
 * moves the map out, so a Package is used up by it.
 */
#include "pack/output/Package.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "pack/source/Bytes.h"
#include "pack/source/SourceFile.h"
#include "platform/storage/ZipArchive.h"

namespace Pack {

namespace {

const std::string AddressRoot = "Assets/Game/Resources_moved/";
const std::string UpdateRoot = "server/AssetBundle/Android/" KESTROVA_VERSION "/";

void addOnce(Files& files, const std::string& path, std::string bytes, const Origin& origin) {
    // Any two points in a row are refused, even inside a name such as "a..b".
    if (path.find("..") != path.npos) throw ContentError(origin, fmt::format("\"{}\" leaves its folder", path));
    // emplace leaves an existing entry alone, so the first content stays and the error carries the
    // origin of the second.
    if (!files.emplace(path, std::move(bytes)).second) {
        throw ContentError(origin, fmt::format("\"{}\" is made twice", path));
    }
}

// "prefabs/shop" becomes "prefabs/<digest>_shop". Without a slash, rfind gives npos, and adding 1
// wraps to 0, so the digest goes to the front.
std::string updatedName(std::string bundle, const std::string& digest) {
    return bundle.insert(bundle.rfind('/') + 1, digest + "_");
}

}  // namespace

void Package::addResource(const std::string& path, std::string bytes, const Origin& origin) {
    addOnce(files, "resources/" + path, std::move(bytes), origin);
}

void Package::addToBundle(const std::string& bundle, const std::string& asset, std::string bytes,
                          const Origin& origin) {
    // The game would take it for a localised bundle.
    if (bundle.find('.') != bundle.npos) throw ContentError(origin, fmt::format("\"{}\" holds a point", bundle));
    // Bundle names that differ only in case share one bundle; asset names keep the case they are
    // given.
    addOnce(bundles[lowerCase(bundle)], asset, std::move(bytes), origin);
}

void Package::addToCatalogue(const std::string& path, std::string bytes, const Origin& origin) {
    addOnce(catalogued, path, std::move(bytes), origin);
}

void Package::addToServer(const std::string& image, std::string bytes, const Origin& origin) {
    addOnce(files, "server/images/" + image, std::move(bytes), origin);
}

Files Package::finish(int versionNumber) && {
    finishBundles(versionNumber);
    finishCatalogue();
    return std::move(files);
}

void Package::finishBundles(int versionNumber) {
    Json listed = Json::array();
    for (const auto& [name, assets] : bundles) {
        const std::string bytes = ZipArchive::pack(assets);
        // Digest, checksum and size all describe the zipped bytes, the same ones that are stored
        // below.
        const std::string digest = md5(bytes);
        listed.push_back({{"CRC", crc32(bytes)},
                          {"Dependency", Json::array()},
                          {"Encrypted", false},
                          {"MD5", digest},
                          {"Name", name},
                          {"Size", bytes.size()}});
        files["bundles/publish/" + name + ".bytes"] = bytes;
        files[UpdateRoot + "publish/" + updatedName(name, digest) + ".bytes"] = bytes;
    }
    const Json versionFile{{"VersionNum", versionNumber},
                           {"BundleRelativePath", "publish"},
                           {"NeedFixBundles", false},
                           {"Bundles", std::move(listed)}};
    files["resources/publish/vc.json"] = files[UpdateRoot + "publish/vc.bytes"] = versionFile.dump();
    files[UpdateRoot + "version.txt"] = std::to_string(versionNumber);
}

void Package::finishCatalogue() {
    Json digestByAddress = Json::object();
    const auto add = [&](const std::string& name, const std::string& bytes) {
        files["catalogue/" + name] = files[UpdateRoot + "catalogue/" + name] = bytes;
    };
    // Files are named by the digest of their content, so addresses with equal bytes share one
    // file. The index lists "Hall/Door.xml" as "Assets/Game/Resources_moved/Hall/Door.prefab".
    for (const auto& [path, bytes] : catalogued) {
        std::filesystem::path address = AddressRoot + path;
        if (address.extension() == ".xml") address.replace_extension(".prefab");
        const std::string digest = md5(bytes);
        digestByAddress[address.string()] = digest;
        add(digest, bytes);
    }
    add("catalog.json", digestByAddress.dump());
    // Must hash exactly the text stored as catalog.json.
    add("catalog.hash", md5(digestByAddress.dump()));
}

}  // namespace Pack
