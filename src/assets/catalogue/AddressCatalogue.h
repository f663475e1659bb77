#pragma once

#include <filesystem>
#include <map>
#include <optional>

#include "assets/Asset.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Routine.h"

// One load from the catalogue. It keeps its asset in memory until it is released.
class CatalogueLoad {
public:
    bool IsDone() const { return done; }
    bool IsValid() const { return !released; }
    float Percent() const { return done ? 1 : downloaded; }
    // Empty when the load failed.
    const Asset& Result() const { return asset; }
    void Release();

private:
    friend class AddressCatalogue;

    Asset asset;
    float downloaded = 0;
    bool done = false;
    bool released = false;
};

// Large and rarely needed content, by address. The catalogue maps each address to the digest that names its file,
// which came with the game, was downloaded earlier, or is fetched from the content server when it is first needed.
class AddressCatalogue : public Object {
public:
    static AddressCatalogue& ins();
    static std::filesystem::path packagedCatalogue();
    // Where an updated catalogue is kept.
    static std::filesystem::path cachedCatalogue();

    // Reads the updated catalogue, or else the packaged one. Anything that needs it does this first.
    void Initialize();
    bool contains(const std::string& address);
    std::shared_ptr<CatalogueLoad> LoadAssetAsync(const std::string& address, AssetType type);

    Routine CheckForCatalogUpdates();
    // Whether the last check found another catalogue on the content server.
    bool hasUpdate() const { return remoteDigest && *remoteDigest != ownDigest; }
    Routine UpdateCatalogs();

private:
    bool adopt(const std::string& text);
    Routine load(std::shared_ptr<CatalogueLoad> operation, std::string address, AssetType type);
    Routine download(std::shared_ptr<CatalogueLoad> operation, std::string digest);
    Asset inUse(const std::string& address, AssetType type);

    OrderedMap<std::string, std::string> digestByAddress;
    std::string ownDigest;  // Empty until the catalogue has been read.
    std::optional<std::string> remoteDigest;
    std::map<std::pair<std::string, AssetType>, std::vector<std::weak_ptr<CatalogueLoad>>> holders;
};
