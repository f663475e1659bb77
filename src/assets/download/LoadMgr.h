#pragma once

#include <optional>
#include <string>

#include "assets/Asset.h"
#include "platform/core/Fields.h"

// Loads packaged files, letting a file in the per-version folder take their place. `type` is the extension.
class LoadMgr {
public:
    static std::optional<std::string> LoadText(const std::string& s_file, const std::string& type);
    // From the per-version folder alone.
    static std::optional<std::string> LoadLocalData(const std::string& s_file, const std::string& type);

    template <class T>
    static AssetPtr<T> Load(const std::string& s_file) {
        return Load(s_file, assetTypeOf<T>()).template as<T>();
    }
    static Asset Load(const std::string& s_file, AssetType type);

    template <class T>
    static std::optional<T> LoadJson(const std::string& s_file) {
        const std::optional<std::string> text = LoadText(s_file, ".json");
        return text ? std::optional(fromJsonText<T>(*text)) : std::nullopt;
    }
};
