/*
 * Gives the default answer for each operation that a provider does not override: an error in the
 * log that names the provider and the operation, then an empty value.
 */
#include "assets/providers/ProvideBase.h"

std::optional<std::string> ProvideBase::LoadData(const std::string&) {
    logLacking("LoadData");
    return std::nullopt;
}

int ProvideBase::LoadDataAsync(const std::string&, LoadDataCallback, Callback<float>, bool) {
    logLacking("LoadDataAsync");
    // The callbacks are dropped without being called, so this 0 is all that the caller gets.
    return 0;
}

std::shared_ptr<ProvideHandle> ProvideBase::UpdateAsset(const std::string&, float) {
    logLacking("UpdateAsset");
    // This is null and not a failed handle, so a caller must test it before adding callbacks or
    // waiting on it.
    return nullptr;
}

Asset ProvideBase::LoadAsset(const std::string&, AssetType) {
    logLacking("LoadAsset");
    return {};
}

std::shared_ptr<ProvideHandle> ProvideBase::LoadAssetAsync(const std::string&, AssetType) {
    logLacking("LoadAssetAsync");
    return nullptr;
}

void ProvideBase::Log(std::string_view info, bool err) const {
    ::Log::write(err ? ::Log::Level::Error : ::Log::Level::Info, fmt::format("[[{}]]: {}", GetProvideType(), info));
}

void ProvideBase::logLacking(std::string_view operation) const {
    Log(fmt::format("no override this function: {}", operation), true);
}
