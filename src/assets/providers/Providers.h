#pragma once

#include "assets/providers/ProvideBase.h"

// Serves the packaged resources.
class ResourceProvider : public ProvideBase {
public:
    using ProvideBase::ProvideBase;
    ProvideType GetProvideType() const override { return ProvideType::Resource; }
    Asset LoadAsset(const std::string& path, AssetType type) override;
};

// Serves JSON texts: at once from the device or the package, or later from a bundle.
class ConfigProvider : public ProvideBase {
public:
    using ProvideBase::ProvideBase;
    ProvideType GetProvideType() const override { return ProvideType::Config; }
    std::optional<std::string> LoadData(const std::string& path) override;
    std::shared_ptr<ProvideHandle> LoadAssetAsync(const std::string& path, AssetType type) override;
};

// Serves the bytes of downloadable images.
class WebDataProvider : public ProvideBase {
public:
    using ProvideBase::ProvideBase;
    ProvideType GetProvideType() const override { return ProvideType::WebData; }
    int LoadDataAsync(const std::string& path, LoadDataCallback callback, Callback<float> progressCallback,
                      bool insertTop) override;
};

// Serves the address catalogue.
class AddressableProvider : public ProvideBase {
public:
    using ProvideBase::ProvideBase;
    ProvideType GetProvideType() const override { return ProvideType::Addressable; }
    std::shared_ptr<ProvideHandle> LoadAssetAsync(const std::string& path, AssetType type) override;
};
