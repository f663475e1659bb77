/*
 * Chooses between the packaged version file and an updated copy, and from the chosen one works out
 * where each bundle lies. LoadLocalVersionFile comes first, because it sets the relative path from
 * which the updated copy's location is built. Loading and saving both end in adopt, so the config,
 * its name index and the set of localized names change together. The early parse is shared by the
 * whole run, not kept per object.
 */
#include "assets/bundles/LocalVersionFile.h"

#include "assets/Asset.h"
#include "assets/download/FileMgr.h"
#include "platform/Host.h"
#include "platform/core/Log.h"
#include "platform/core/PerRun.h"
#include "platform/render/ParsedAhead.h"
#include "platform/scene/Resources.h"
#include "platform/storage/Files.h"

namespace Velmo::AssetBundles {

namespace {

VersionConfig parse(const std::string& text) {
    return VersionConfig::ParseJson(text);
}

PerRun<ParsedAhead<VersionConfig>> packagedAhead;

}  // namespace

void LocalVersionFile::readPackagedAhead(const std::string& relativeFilePath) {
    if (packagedAhead->isStarted()) return;
    // Where it is missing, that is told when it is needed.
    if (std::optional<std::string> text = Resources::text(relativeFilePath))
        packagedAhead->start(relativeFilePath, std::move(*text), parse);
}

void LocalVersionFile::LoadLocalVersionFile(const std::string& relativeFilePath) {
    relativePath = relativeFilePath;
    std::optional<VersionConfig> updated = readUpdatedCopy();
    const auto packagedText = Asset::fromResources(AssetType::Text, relativePath).as<TextAsset>();
    const std::string& text = checked::require(packagedText, "the packaged version file").text;
    // Without a result from the early parse, the same text is parsed here, and a failure then
    // leaves this method as an exception.
    std::optional<VersionConfig> ahead = packagedAhead->take(relativePath, text);
    VersionConfig packaged = ahead ? std::move(*ahead) : VersionConfig::ParseJson(text);

    if (!updated) {
        adopt(std::move(packaged));
    } else if (updated->VersionNum < packaged.VersionNum) {
        // With an updated copy numbered 5 and a packaged one numbered 6, the whole folder around
        // the updated copy goes, not just the file. Equal numbers keep the updated copy.
        Files::removeTree(GetUpdatedVersionFilePath().parent_path());
        adopt(std::move(packaged));
    } else {
        adopt(std::move(*updated));
    }
    // Comes last, because the folder depends on which config was adopted.
    Files::makeFolders(FileMgr::pathRoot() / current.BundleRelativePath);
}

// A missing file passes silently and an unparsable one is logged; both give nothing, which lets
// the packaged file win.
std::optional<VersionConfig> LocalVersionFile::readUpdatedCopy() const {
    const std::optional<std::string> text = Files::read(GetUpdatedVersionFilePath());
    if (!text) return std::nullopt;
    try {
        return VersionConfig::ParseJson(*text);
    } catch (const std::exception& problem) {
        Log::error("The updated version file is unreadable, so the packaged one is used: {}", problem.what());
        return std::nullopt;
    }
}

bool LocalVersionFile::SaveVersionConfig(VersionConfig vc) {
    if (!Files::write(GetUpdatedVersionFilePath(), toJsonText(vc))) return false;
    adopt(std::move(vc));
    return true;
}

void LocalVersionFile::adopt(VersionConfig vc) {
    // Built before vc is moved from; a duplicate name throws here, before any member has changed.
    bundleInfoDict = vc.CreateDictionary();
    current = std::move(vc);
    localizedBundleSet.clear();
    for (const BundleInfo& bundle : current.Bundles) {
        // Cut at the first point: "ui.en" and "ui.fr" together enter "ui" once.
        const size_t point = bundle.Name.find('.');
        if (point != std::string::npos) localizedBundleSet.insert(bundle.Name.substr(0, point));
    }
}

const BundleInfo* LocalVersionFile::find(const std::string& name) const {
    const auto position = bundleInfoDict.find(name);
    // The pointer reaches into current.Bundles, so it must not be kept past the next adopt.
    return position == bundleInfoDict.end() ? nullptr : &current.Bundles[position->second];
}

void LocalVersionFile::forgetDigest(const std::string& name) {
    if (BundleInfo* bundle = current.find(name)) bundle->MD5.clear();
}

std::filesystem::path LocalVersionFile::GetUpdatedVersionFilePath() const {
    return FileMgr::pathRoot() / (relativePath + Suffix);
}

std::filesystem::path LocalVersionFile::GetUpdatedPath(const BundleInfo& bundleInfo) const {
    return GetUpdatedPath(bundleInfo, current);
}

std::filesystem::path LocalVersionFile::GetUpdatedPath(const BundleInfo& bundleInfo,
                                                       const VersionConfig& versionConfig) {
    return FileMgr::pathRoot() / versionConfig.BundleRelativePath / (bundleInfo.GetUpdatedBundleName() + Suffix);
}

std::filesystem::path LocalVersionFile::GetInPackagePath(const std::string& bundleName) const {
    return Host::packedFolder() / "bundles" / current.BundleRelativePath / (bundleName + Suffix);
}

std::filesystem::path LocalVersionFile::storedPath(const BundleInfo& bundleInfo) const {
    // The updated name carries the digest now in force, so a file stored under another digest is
    // not picked up.
    const std::filesystem::path updated = GetUpdatedPath(bundleInfo);
    return Files::exists(updated) ? updated : GetInPackagePath(bundleInfo.Name);
}

}  // namespace Velmo::AssetBundles
