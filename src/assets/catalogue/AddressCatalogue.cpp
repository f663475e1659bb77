/*
 * Resolves an address to a digest and then to a file named by that digest, looking in the packaged
 * folder before the download cache and fetching the file when neither has it. A load runs as a
 * coroutine that fills in the operation its caller holds. The catalogue keeps only weak references
 * to those operations, so loads of one address and type share an asset just as long as somebody
 * holds it. Updating needs two steps in order: CheckForCatalogUpdates records the server's digest,
 * and UpdateCatalogs accepts only a catalogue with that digest.
 */
#include "assets/catalogue/AddressCatalogue.h"

#include <algorithm>

#include "assets/bundles/AssetBundleUpdateProcessor.h"
#include "assets/catalogue/AbCatalogUpdate.h"
#include "platform/Host.h"
#include "platform/core/Codec.h"
#include "platform/core/PerRun.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Digest.h"
#include "platform/storage/Files.h"

namespace {

PerRun<AddressCatalogue> instance;

std::filesystem::path packagedFolder() {
    return Host::packedFolder() / "catalogue";
}

std::filesystem::path cacheFolder() {
    return Host::dataFolder() / "catalogue";
}

std::optional<std::filesystem::path> findFile(const std::string& digest) {
    for (const std::filesystem::path& folder : {packagedFolder(), cacheFolder()}) {
        if (Files::exists(folder / digest)) return folder / digest;
    }
    return std::nullopt;
}

std::shared_ptr<HttpRequest> fetch(const std::string& file) {
    const std::string url = AssetBundleUpdateProcessor::GetUpdateServerRoot() + "catalogue/" + file;
    const auto request = HttpRequest::create(HttpMethod::Get, url);
    request->send();
    return request;
}

bool arrivedIntact(const HttpRequest& request, const std::string& digest) {
    return request.success() && Digest::md5(request.success()->body) == digest;
}

// Both sides must agree: a template needs an address ending in ".prefab", and for other types that
// ending is refused. Asking for "a/b.prefab" as another type therefore fails before anything is
// downloaded.
bool suits(const std::string& address, AssetType type) {
    return (type == AssetType::Template) == address.ends_with(".prefab");
}

}  // namespace

void CatalogueLoad::Release() {
    released = true;
    asset = {};
}

AddressCatalogue& AddressCatalogue::ins() {
    return *instance;
}

std::filesystem::path AddressCatalogue::packagedCatalogue() {
    return packagedFolder() / "catalog.json";
}

std::filesystem::path AddressCatalogue::cachedCatalogue() {
    return cacheFolder() / (AbCatalogUpdate::CatalogName() + ".json");
}

// Once a catalogue is adopted its digest is set, which ends the loop and makes later calls return
// at once. If neither file can be adopted the digest stays empty, and the next call tries again.
void AddressCatalogue::Initialize() {
    for (const std::filesystem::path& file : {cachedCatalogue(), packagedCatalogue()}) {
        if (!ownDigest.empty()) return;
        if (const std::optional<std::string> text = Files::read(file)) adopt(*text);
    }
}

bool AddressCatalogue::adopt(const std::string& text) {
    try {
        auto listed = fromJsonText<OrderedMap<std::string, std::string>>(text);
        // The present catalogue is replaced only after this check, so a rejected text leaves it in
        // force.
        if (listed.empty() || !std::ranges::all_of(listed.values(), Files::isSafeRelative)) return false;
        digestByAddress = std::move(listed);
        ownDigest = Digest::md5(text);
        return true;
    } catch (const std::exception& problem) {
        Log::error("A catalogue is unreadable: {}", problem.what());
        return false;
    }
}

bool AddressCatalogue::contains(const std::string& address) {
    Initialize();
    return digestByAddress.contains(address);
}

std::shared_ptr<CatalogueLoad> AddressCatalogue::LoadAssetAsync(const std::string& address, AssetType type) {
    const auto operation = std::make_shared<CatalogueLoad>();
    operation->asset = inUse(address, type);
    // An asset in use completes the operation here, and so does an unknown address or unsuitable
    // type, though with an empty result.
    operation->done = operation->asset || !contains(address) || !suits(address, type);
    holders[{address, type}].push_back(operation);
    if (!operation->done) Routines::start(this, load(operation, address, type));
    return operation;
}

Routine AddressCatalogue::load(std::shared_ptr<CatalogueLoad> operation, std::string address, AssetType type) {
    // Copied before the coroutine waits, because adopting an updated catalogue meanwhile replaces
    // the map.
    const std::string digest = digestByAddress.at(address);
    co_await nextFrame();
    if (!findFile(digest)) co_await download(operation, digest);

    operation->done = true;
    // Another load of the address may have finished meanwhile.
    operation->asset = inUse(address, type);
    if (operation->asset) co_return;
    if (std::optional<std::string> bytes = Files::read(findFile(digest).value_or(""))) {
        operation->asset = Asset::decode(type, std::filesystem::path(address).stem(), std::move(*bytes));
    }
}

Routine AddressCatalogue::download(std::shared_ptr<CatalogueLoad> operation, std::string digest) {
    const auto request = fetch(digest);
    while (!request->isDone()) {
        operation->downloaded = request->progress();
        co_await nextFrame();
    }
    // The file name promises its content, so bytes with another digest are not stored.
    if (arrivedIntact(*request, digest)) Files::write(cacheFolder() / digest, request->success()->body);
}

Asset AddressCatalogue::inUse(const std::string& address, AssetType type) {
    auto& loads = holders[{address, type}];
    // With expired entries gone, each lock below gives an operation. Those still loading or
    // already released have an empty asset and are passed over.
    std::erase_if(loads, [](const auto& holder) { return holder.expired(); });
    for (const auto& holder : loads) {
        if (const Asset asset = holder.lock()->asset) return asset;
    }
    return {};
}

Routine AddressCatalogue::CheckForCatalogUpdates() {
    Initialize();
    const auto request = fetch("catalog.hash");
    while (!request->isDone()) co_await nextFrame();
    // A failed check also forgets the earlier answer, so hasUpdate is then false.
    remoteDigest.reset();
    if (request->success()) remoteDigest = strings::trim(request->success()->body);
}

Routine AddressCatalogue::UpdateCatalogs() {
    const auto request = fetch("catalog.json");
    while (!request->isDone()) co_await nextFrame();
    // Adopting comes before writing, so an unreadable catalogue never replaces the cached one.
    // Afterwards both digests are equal and hasUpdate turns false.
    if (arrivedIntact(*request, remoteDigest.value_or("")) && adopt(request->success()->body)) {
        Files::write(cachedCatalogue(), request->success()->body);
    }
}
