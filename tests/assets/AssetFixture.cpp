/*
 * Builds small bundles as zip archives, with version files that list them, and puts them where a
 * bare game finds them: among its packaged files or in the folder of its local server. The digest
 * and size in a listing come from the same bytes that are written, so they agree until a test
 * spoils one. package() restarts the game to have its bundles read, while publish() just writes
 * server files and leaves the update to the test.
 */
#include "AssetFixture.h"

#include "platform/Host.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Xxtea.h"
#include "platform/storage/ZipArchive.h"

using namespace Velmo::AssetBundles;
namespace fs = std::filesystem;

// The text is put in last and so replaces a "table.json" among moreFiles. Encryption covers the
// whole archive.
std::string TestBundle::bytes() const {
    auto files = moreFiles;
    files["table.json"] = text;
    const std::string plain = ZipArchive::pack(files);
    return encrypted ? Xxtea::encrypt(plain, Settings().bundleKey) : plain;
}

// Packs the archive anew on each call, so the digest fits the written file only because equal
// contents pack to equal bytes.
BundleInfo TestBundle::info() const {
    return {.Dependency = dependencies,
            .Encrypted = encrypted,
            .MD5 = BundleInfo::EncryptMD5(bytes()),
            .Name = name,
            .Size = static_cast<uint32_t>(bytes().size())};
}

void AssetFixture::SetUp() {
    game.options.serverContent = scratch.path() / "server";
    restart();
}

void AssetFixture::restart() {
    if (game.isRunning()) game.quit();
    game.startBare();
    manager().Init("publish/vc", game.settings.bundleKey);
}

void AssetFixture::package(int version, const std::vector<TestBundle>& bundles) {
    const fs::path packed = scratch.path() / "packed";
    // Done once per test: making the links a second time would throw. Later calls write into the
    // same folder, where earlier bundles stay as files but are no longer listed.
    if (!game.options.packedFolder) {
        Files::makeFolders(packed / "resources");
        for (const char* kept : {"Fonts", "Kit"}) {
            fs::create_symlink(Host::packedFolder() / "resources" / kept, packed / "resources" / kept);
        }
        game.options.packedFolder = packed;
    }
    for (const TestBundle& bundle : bundles) {
        Files::write(packed / "bundles/publish" / (bundle.name + ".bytes"), bundle.bytes());
    }
    Files::write(packed / "resources/publish/vc.json", toJsonText(versionFile(version, bundles)));
    restart();
}

void AssetFixture::publish(int version, const std::vector<TestBundle>& bundles) {
    serveUpdateFile("version.txt", fmt::format("{}\n", version));
    serveUpdateFile("publish/vc.bytes", toJsonText(versionFile(version, bundles)));
    for (const TestBundle& bundle : bundles) {
        // Served under the name derived from its info, not under the plain name that package()
        // uses.
        serveUpdateFile("publish/" + bundle.info().GetUpdatedBundleName() + ".bytes", bundle.bytes());
    }
}

void AssetFixture::serveUpdateFile(const std::string& path, std::string_view bytes) {
    Files::write(scratch.path() / "server/AssetBundle/Android" / game.device.appVersion / path, bytes);
}

void AssetFixture::serveImage(const std::string& name, std::string_view bytes) {
    Files::write(scratch.path() / "server/images" / name, bytes);
}

std::string AssetFixture::png(int side) {
    const fs::path file = scratch.path() / "drawn.png";
    Bitmap(side, side).savePng(file);
    return Files::read(file).value();
}

std::vector<std::string> AssetFixture::filesIn(const std::string& folder) const {
    const fs::path root = game.dataFolder() / folder;
    std::vector<std::string> files;
    // Iterating over a missing folder would throw, so one that was never made counts as empty.
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(root));
    }
    return files;
}

AssetBundleManager& AssetFixture::manager() {
    return AssetBundleManager::Instance();
}

VersionConfig AssetFixture::versionFile(int version, const std::vector<TestBundle>& bundles) {
    VersionConfig config{.VersionNum = version, .BundleRelativePath = "publish"};
    for (const TestBundle& bundle : bundles) config.Bundles.push_back(bundle.info());
    return config;
}

std::string AssetFixture::textOf(const std::string& bundle) {
    // Each successful call leaves a reference on the bundle, which tests that watch unloading must
    // give back.
    const auto asset = manager().LoadAsset<TextAsset>(bundle, "table");
    return asset ? asset->text : "none";
}
