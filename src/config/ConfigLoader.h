#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Codec.h"

// Reads tables from the bundles. A missing table gives nothing, and a text that does not fit the type throws.
class ConfigLoader {
public:
    // Gives the text of an asset of a bundle, whose name is in lower case.
    using Source = std::function<std::optional<std::string>(const std::string& bundle, const std::string& asset)>;

    template <class T>
    static std::optional<T> Load(std::string_view bundle, std::string_view asset) {
        return parse<T>(loadText(bundle, asset));
    }
    // The same, but the variant of the player's group comes first, and the outcome is logged.
    template <class T>
    static std::optional<T> LoadFromPlatform(std::string_view bundle, std::string_view asset) {
        return parse<T>(loadVariantText(bundle, asset));
    }
    // The same for a table in the bundle of its own name.
    template <class T>
    static std::optional<T> LoadFromPlatform(std::string_view table) {
        return LoadFromPlatform<T>(bundleOf(table), table);
    }
    // The same, but a table that is missing or corrupt is logged and comes back empty.
    template <class T>
    static T loadOrEmpty(std::string_view table) {
        try {
            std::optional<T> loaded = LoadFromPlatform<T>(table);
            return loaded ? std::move(*loaded) : T{};
        } catch (const std::exception& problem) {
            reportCorrupt(table, problem);
            return {};
        }
    }
    static void reportCorrupt(std::string_view table, const std::exception& problem);

    static std::string bundleOf(std::string_view table);
    // The bundle that holds the variants of the player's group; the given one for a player without a group.
    static std::string getGroupPath(std::string_view bundle);

    // Puts another source in the place of `readBundle`, for this run and later ones. An empty one takes it back.
    static void setSource(Source source);
    static std::optional<std::string> readBundle(const std::string& bundle, const std::string& asset);

    // The texts that Load and LoadFromPlatform read.
    static std::optional<std::string> loadText(std::string_view bundle, std::string_view asset);
    static std::optional<std::string> loadVariantText(std::string_view bundle, std::string_view asset);

private:
    template <class T>
    static std::optional<T> parse(const std::optional<std::string>& text) {
        return text ? fromJsonText<std::optional<T>>(*text) : std::nullopt;
    }
};
