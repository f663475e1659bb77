#pragma once

#include <optional>

#include "assets/download/LoadManager.h"
#include "assets/providers/ProvideHandle.h"

class ResourceManager;

// One source of assets. An operation that a provider lacks is logged and gives nothing.
class ProvideBase {
public:
    explicit ProvideBase(ResourceManager& resourceManager) : resourceManager(resourceManager) {}
    virtual ~ProvideBase() = default;

    virtual ProvideType GetProvideType() const = 0;

    // The JSON text of the data.
    virtual std::optional<std::string> LoadData(const std::string& path);
    // Gives the request's number.
    virtual int LoadDataAsync(const std::string& path, LoadDataCallback callback, Callback<float> progressCallback,
                              bool insertTop);
    virtual std::shared_ptr<ProvideHandle> UpdateAsset(const std::string& path, float timeout);
    virtual Asset LoadAsset(const std::string& path, AssetType type);
    virtual std::shared_ptr<ProvideHandle> LoadAssetAsync(const std::string& path, AssetType type);

protected:
    void Log(std::string_view info, bool err) const;

    // The host of the provider's routines.
    ResourceManager& resourceManager;

private:
    void logLacking(std::string_view operation) const;
};
