#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

struct Sprite;
class Template;
class Texture;

struct TextAsset {
    std::string name;
    std::string text;
};

enum class AssetType { Text, Texture, Sprite, Template };

// `SpritePtr`, `TemplatePtr` and `TexturePtr` are these. Only a texture can be changed by those who share it.
template <class T>
using AssetPtr = std::shared_ptr<std::conditional_t<std::is_same_v<T, Texture>, T, const T>>;

template <class T>
constexpr AssetType assetTypeOf() {
    if constexpr (std::is_same_v<T, TextAsset>) {
        return AssetType::Text;
    } else if constexpr (std::is_same_v<T, Texture>) {
        return AssetType::Texture;
    } else if constexpr (std::is_same_v<T, Sprite>) {
        return AssetType::Sprite;
    } else {
        static_assert(std::is_same_v<T, Template>, "An asset is a TextAsset, a Texture, a Sprite or a Template");
        return AssetType::Template;
    }
}

// A loaded asset of any type, or nothing. It stays in memory for as long as somebody holds it.
class Asset {
public:
    Asset() = default;
    template <class T>
    Asset(std::shared_ptr<T> loaded) : object(std::move(loaded)), type(assetTypeOf<std::remove_const_t<T>>()) {}

    // For a file that the packer wrote. Both give nothing for one that is faulty, and log why.
    static Asset decode(AssetType type, const std::string& name, std::string bytes);
    // The packaged resource at a path without extension.
    static Asset fromResources(AssetType type, const std::string& path);
    // The file extensions under which assets of a type are packed.
    static std::span<const std::string_view> extensionsOf(AssetType type);

    explicit operator bool() const { return object != nullptr; }

    // Null when it is empty or of another type.
    template <class T>
    AssetPtr<T> as() const {
        if (type != assetTypeOf<T>()) return nullptr;
        return std::static_pointer_cast<T>(std::const_pointer_cast<void>(object));
    }

private:
    std::shared_ptr<const void> object;
    AssetType type = AssetType::Text;
};
