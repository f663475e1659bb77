#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_set>

#include "assets/catalogue/AbCachePool.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"

class Image;
class Node;

// Loads large and rarely needed templates and sprites from the address catalogue, and keeps each for as long as one
// of the objects that asked for it is alive. What is already loaded is delivered inside the call.
//
// A template's callback gets null when its holder is gone by then; a sprite's is not called when its image is gone or
// has been asked for another picture since. A load that fails calls only `failCall`.
class AbLoadManager : public GSingleton<AbLoadManager> {
public:
    static constexpr const char* ABPathBase = "Assets/Game/Resources_moved";
    using TemplateCall = Callback<AssetPtr<Template>>;
    using SpriteCall = Callback<AssetPtr<Sprite>>;

    void setup() override {}

    void LoadBattlePrefab(const std::string& name, const Ref<Node>& holder, TemplateCall call);
    void LoadProductPrefab(const std::string& name, const Ref<Node>& holder, TemplateCall call);
    // A packaged effect of that name comes first.
    void LoadEffectPrefab(const std::string& name, const Ref<Node>& holder, TemplateCall call);
    void LoadRolePrefab(int roleId, const Ref<Node>& holder, TemplateCall call, Callback<> failCall = {});
    void LoadRoomStepPrefab(int roomId, int step, int selectIndex, const Ref<Node>& holder, TemplateCall call,
                            Callback<> failCall = {});
    void LoadRoomPrefab(int roomId, const Ref<Node>& holder, TemplateCall call, Callback<float> progressCall = {},
                        Callback<> failCall = {});
    // The room fills the node that it is shown in, at whose size its large pictures are held ready meanwhile.
    void LoadTowerRoomPrefab(int towerRoomId, const Ref<Node>& holder, const Ref<Node>& shownIn,
                             Callback<int, AssetPtr<Template>> call, Callback<float> progressCall = {});

    // The sprite is tagged with the room id: `ObjectExtend::GetCustomInt(sprite)`.
    void LoadRoomSprite(int roomId, const Ref<Image>& image, SpriteCall call);
    // The room's picture loaded before a screen that shows it opens, and kept for as long as the holder lives, so
    // that the screen has it in its first frame instead of a few frames later. Given the image of a template that
    // will show it, it is held ready on the atlas's pages too, at the size that image draws it, so that the screen's
    // first frame neither waits for it nor sends it; grey where that image will draw it grey.
    void LoadRoomSpriteAhead(int roomId, const Ref<Node>& holder, const Ref<Node>& shownLike = {}, bool isGray = false);
    void LoadDecorateThumbSprite(int roomId, int step, int selectIndex, const Ref<Image>& image, SpriteCall call);
    // The same for the thumbnail of a step's decoration.
    void LoadDecorateThumbSpriteAhead(int roomId, int step, int selectIndex, const Ref<Node>& holder);
    void LoadDecorateIcon(const Ref<Image>& image, int roomId, int step, int selectIndex, SpriteCall call);
    // The same for the icon of a decoration, such as one that a choice of rewards may draw as it opens.
    void LoadDecorateIconAhead(int roomId, int step, int selectIndex, const Ref<Node>& holder);

    // Given the node that the template will be shown in, the large pictures that fill it are held ready at its size.
    void LoadPrefab(const std::string& path, const Ref<Node>& holder, TemplateCall call, Callback<> failCall = {},
                    Callback<float> progressCall = {}, const Ref<Node>& shownIn = {});
    // It is the callback that puts the sprite on the image.
    void LoadSpriteCommon(const std::string& path, const Ref<Image>& image, SpriteCall call);
    // One load past the caches. Whoever gets the handle releases it.
    static void CatalogLoad(const std::string& address, AssetType type, Callback<std::shared_ptr<ProvideHandle>> call,
                            Callback<> failCall = {}, Callback<float> progressCall = {});

    static std::string rolePrefabAddress(int roleId);

    // Shortly afterwards, releases whatever nobody holds any more.
    void cleanCache();

private:
    using Holds = std::vector<std::shared_ptr<const void>>;

    void sweep();
    // Hands a template over once the pictures held for it are on the graphics card, or once it has waited long enough.
    void deliverOnceSent(const Callback<>& deliver, const Holds& held, float waited);
    void LoadSpriteAhead(const std::string& path, const Ref<Node>& holder, const Ref<Node>& shownLike = {},
                         bool isGray = false);
    void holdAhead(const std::string& path, const Ref<Node>& holder, const Ref<Node>& shownLike, bool isGray,
                   const AssetPtr<Sprite>& picture);

    AbCachePool spriteCache;
    AbCachePool prefabCache;
    // The addresses being loaded ahead, so that each is asked for once.
    std::unordered_set<std::string> loadingAhead;
    // The pictures held ready on the pages by address, each for as long as its holder lives.
    struct HeldAhead {
        Ref<Node> holder;
        std::shared_ptr<const void> held;
        bool isGray = false;
    };
    std::map<std::string, HeldAhead> picturesHeld;
};
