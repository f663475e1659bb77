#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"
#include "platform/render/Sprite.h"

class Image;
class ProductIconPack;
enum class BattleType : int;

// Puts downloadable pictures on images: at once when they are at hand, else when they arrive. Only the latest request
// for an image sets its picture, and one that fails leaves it as it was.
class TextureLoader : public GSingleton<TextureLoader> {
public:
    // The line and number under which an item's icon is stored.
    struct ItemArt {
        int line = 0;
        int id = 0;
    };
    // A gold-black card shows a white item on a frame of its quality.
    struct CardArt {
        ItemArt white;
        int quality = 0;
    };
    // What the tables say of items' pictures. App installs these at start-up.
    struct Hooks {
        // The line whose icons a line shows.
        std::function<int(int line)> iconLine = [](int line) { return line; };
        // An item's icon, or the default item's for an unknown one; nothing without either.
        std::function<std::optional<ItemArt>(int id)> itemArt = [](int) { return std::nullopt; };
        // Nothing for an item that is no gold-black card.
        std::function<std::optional<CardArt>(int id)> cardArt = [](int) { return std::nullopt; };
    };
    static Hooks& hooks();

    void setup() override {}

    // Shows a gold-black card as its white item on a quality frame, and any other item as its icon.
    void SetProductIconById(int id, const Ref<Image>& img, bool nativeSize = false);
    // False for an item that is no gold-black card; the image is then made ready for a plain icon.
    bool SetGoldBlackProduct(int id, const Ref<Image>& img);
    void SetProductIcon(int line, int id, const Ref<Image>& imgOriginal, bool nativeSize = false);
    void SetProductQuality(const Ref<Image>& imgOriginal, int productQuality, bool isLight = false,
                           bool nativeSize = false);
    // Draws the icon from a board's atlas.
    void SetProductIconByRawImage(const Ref<ProductIconPack>& productIconPack, int line, int id,
                                  const Ref<Image>& imgOriginal, bool nativeSize = false);

    // With these two it is the callback that puts the sprite on the image.
    void LoadCommonSprite(const std::string& path, const Ref<Image>& image, Callback<SpritePtr> call,
                          Callback<> failCall = {}, bool insertTop = false);
    void LoadBattleSprite(const std::string& name, const Ref<Image>& img, Callback<SpritePtr> endCall,
                          Callback<> failCall = {}, bool insertTop = false);

    // A packaged picture that a screen about to be shown will load, decoding on the picture threads meanwhile, so that
    // the screen's first frame finds it ready: its load finds the same picture for as long as this sprite is held.
    // Null for one that is not packaged.
    SpritePtr decodeAhead(const std::string& path);

    void SetRoleSprite(int id, const Ref<Image>& img, bool nativeSize = false);
    void LoadActivityEntranceIcon(const Ref<Image>& image, const std::string& iconName);
    void LoadActivityEntranceBg(const Ref<Image>& image, const std::string& bgName);
    void LoadActivityBg(const Ref<Image>& image, const std::string& bgName);
    void LoadTimeLimitSceneEntranceImage(const Ref<Image>& image, BattleType battleType);
    void LoadGoldBlackDesBg(const Ref<Image>& image, int quality);
    void LoadGoldBlackPlayGuideImage(const Ref<Image>& image, int guideStep);
    void LoadActivityCollectImage(const Ref<Image>& image, const std::string& name, bool nativeSize = false);

    // The line whose icons a line shows.
    static int getMapLine(int line);

    // File names in the image cache and on the content server.
    static std::string productIconName(int line, int id);
    static std::string roleName(int id);
    static std::string battleSpriteName(const std::string& name);

private:
    void show(const std::string& path, const Ref<Image>& image, bool nativeSize);
};
