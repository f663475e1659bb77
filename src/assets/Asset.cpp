/*
 * Turns bytes from a bundle, or a packaged resource named by its path, into an Asset of the type
 * asked for. Both ways do their work inside guarded and start from an empty Asset, so a load that
 * breaks off leaves that empty one as the result.
 */
#include "assets/Asset.h"

#include "platform/scene/Resources.h"

namespace {

// A missing text gives an empty Asset, while an empty text still gives a TextAsset.
Asset textAsset(const std::string& name, std::optional<std::string> text) {
    return text ? std::make_shared<TextAsset>(name, std::move(*text)) : nullptr;
}

// The resources share a picture through its sprite, so one who holds only the texture has to hold the sprite too.
TexturePtr textureOf(const SpritePtr& sprite) {
    // This pointer leads to the texture but shares the sprite's count, so holding it keeps the
    // sprite alive.
    return sprite ? TexturePtr(sprite, sprite->texture.get()) : nullptr;
}

}  // namespace

Asset Asset::decode(AssetType type, const std::string& name, std::string bytes) {
    Asset asset;
    guarded([&] {
        switch (type) {
            case AssetType::Text: asset = textAsset(name, std::move(bytes)); break;
            case AssetType::Texture: asset = Texture::fromPackedPng(std::move(bytes)); break;
            case AssetType::Sprite: asset = Sprite::of(Texture::fromPackedPng(std::move(bytes)), name); break;
            case AssetType::Template: asset = Template::parse(bytes); break;
        }
    });
    return asset;
}

Asset Asset::fromResources(AssetType type, const std::string& path) {
    Asset asset;
    guarded([&] {
        switch (type) {
            case AssetType::Text: asset = textAsset(path, Resources::text(path)); break;
            case AssetType::Texture: asset = textureOf(Resources::sprite(path)); break;
            case AssetType::Sprite: asset = Resources::sprite(path); break;
            case AssetType::Template: asset = Resources::screen(path); break;
        }
    });
    return asset;
}

// Texture and Sprite share ".png", so one picture file can be loaded as either.
std::span<const std::string_view> Asset::extensionsOf(AssetType type) {
    static constexpr std::string_view texts[] = {".json", ".txt"};
    static constexpr std::string_view pictures[] = {".png"};
    static constexpr std::string_view templates[] = {".xml"};
    if (type == AssetType::Text) return texts;
    return type == AssetType::Template ? templates : pictures;
}
