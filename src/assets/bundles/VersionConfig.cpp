/*
 * Reads a version file from JSON, checks it and looks up its bundles by name. A parsed config has
 * unique bundle names, which the index from CreateDictionary depends on. That index is a snapshot:
 * bundles appended later by findOrAdd are not in it.
 */
#include "assets/bundles/VersionConfig.h"

#include <algorithm>

#include "platform/storage/Digest.h"
#include "platform/storage/Files.h"

namespace Velmo::AssetBundles {

namespace {

bool isDigest(std::string_view text) {
    constexpr size_t digits = 32;
    return text.size() == digits && text.find_first_not_of("0123456789abcdefABCDEF") == text.npos;
}

}  // namespace

std::string BundleInfo::GetUpdatedBundleName() const {
    const size_t lastSlash = Name.rfind('/');
    // Name "ui/shop.en" with digest "ab12" gives "ui/ab12_shop.en"; without a slash the digest
    // goes to the very front.
    return std::string(Name).insert(lastSlash == Name.npos ? 0 : lastSlash + 1, MD5 + "_");
}

std::string BundleInfo::EncryptMD5(std::string_view data) {
    return Digest::md5(data);
}

VersionConfig VersionConfig::ParseJson(std::string_view data) {
    const auto source = json::parse(data);
    if (!json::findMember(*source, "Bundles")) checked::fail("the version file lists no bundles");
    VersionConfig config;
    readJson(*source, config);
    // Called only for its exception on a duplicate name; the index itself is thrown away.
    config.CreateDictionary();
    return config;
}

std::unordered_map<std::string, size_t> VersionConfig::CreateDictionary() const {
    std::unordered_map<std::string, size_t> positions;
    for (const BundleInfo& bundle : Bundles) {
        // As every earlier bundle was inserted, the map's size equals this bundle's position: the
        // third one gets 2.
        if (!positions.emplace(bundle.Name, positions.size()).second) {
            checked::fail("the version file lists " + bundle.Name + " twice");
        }
    }
    return positions;
}

bool VersionConfig::isSafe() const {
    // An empty folder is accepted, but an empty digest is not, since it lacks the 32 digits.
    return (BundleRelativePath.empty() || Files::isSafeRelative(BundleRelativePath)) &&
           std::ranges::all_of(Bundles, [](const BundleInfo& bundle) {
               return Files::isSafeRelative(bundle.Name) && isDigest(bundle.MD5);
           });
}

BundleInfo* VersionConfig::find(const std::string& name) {
    const auto found = std::ranges::find(Bundles, name, &BundleInfo::Name);
    return found == Bundles.end() ? nullptr : &*found;
}

BundleInfo& VersionConfig::findOrAdd(const BundleInfo& bundle) {
    BundleInfo* listed = find(bundle.Name);
    // Appending may move the whole vector, so pointers and references taken from Bundles earlier
    // must not be used afterwards.
    return listed ? *listed : Bundles.emplace_back(bundle);
}

}  // namespace Velmo::AssetBundles
