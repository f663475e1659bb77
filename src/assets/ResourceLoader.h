#pragma once

#include <string>

#include "assets/Asset.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

class Image;
enum class MyItemType : int;
enum class TaskEventType : int;

// Small fixed pictures and packaged templates, loaded at once. Whatever is missing comes back null.
class ResourceLoader {
public:
    static constexpr const char* TexturesPath = "Textures/";
    static constexpr int FallbackRoom = 1001;

    // A packaged TextAsset, Texture, Sprite or Template, by its path without extension.
    template <class T>
    static AssetPtr<T> Load(const std::string& path) {
        return Load(path, assetTypeOf<T>()).template as<T>();
    }
    static Asset Load(const std::string& path, AssetType type);

    // `parameter` matters only as the id of a room or a decoration; a decoration's icon arrives later.
    static void GetMyItemIcon(const Ref<Image>& image, MyItemType tp, int parameter = FallbackRoom);
    static SpritePtr GetMyItemIcon(const std::string& tp);

    static SpritePtr GetTaskEventIcon(TaskEventType type);
    static SpritePtr GetOrderIcon(const std::string& name);
    static TexturePtr GetLogo(const std::string& name);
    static SpritePtr GetAdIcon(const std::string& name);
    static SpritePtr GetStoreIcon(const std::string& name);
    // Open the bundle of a store's picture, or of the icon of a kind of item, ahead of its first showing, which then
    // reads no file; one packaged with the game needs nothing.
    static void ReadStoreIconAhead(const std::string& name);
    static void ReadItemIconAhead(MyItemType tp);
    static SpritePtr GetActivityEntranceIcon(int type);
    static SpritePtr GetActivityEntranceBg(int type);
    static SpritePtr GetProductLineTypeIcon(const std::string& name);
    static SpritePtr GetGiftBranchTaskIcon(const std::string& name);
    static SpritePtr GetBingoBoxIcon(bool isSpecial);
    static SpritePtr GetBingoOpenBoxIcon(bool isSpecial);
    static SpritePtr GetBingoBingoGrassIcon(int grassId);
};
