/*
 * Turns ids and names into catalogue addresses and loads what lies there, with one cache for
 * templates and one for sprites. A cache hit is answered at once; a miss goes through CatalogLoad,
 * and its handle either enters a cache with its holder or is released. Templates are held back
 * briefly so that their pictures can reach the graphics card first, while sprites go out as they
 * arrive. Sprites can also be loaded ahead of the image that will show them. cleanCache schedules
 * the sweep that lets go of whatever has lost its holders.
 */
#include "assets/catalogue/AbLoadManager.h"

#include "assets/ResourceLoader.h"
#include "assets/providers/ResourceManager.h"
#include "assets/textures/PictureRequest.h"
#include "assets/textures/TextureLoadManager.h"
#include "framework/time/GTimer.h"
#include "framework/utils/ObjectExtend.h"
#include "platform/scene/Ahead.h"
#include "platform/ui/Image.h"

namespace {

using Handle = std::shared_ptr<ProvideHandle>;

// In seconds, like the other times here. A newly loaded template waits at least this long while
// its holder lives; a cached one does not wait.
constexpr float templateDelay = 0.1f;
// A template whose pictures are still going to the card waits for them this long at most, looking again so often.
constexpr float longestWaitForPictures = 1;
constexpr float picturesLookedForEvery = 1 / 60.f;
// How long decoded pixels and held pictures are kept, counted from the template's arrival and not
// from its delivery.
constexpr float picturesKeptAhead = 2;
// Holders that die within this time after cleanCache is called already count as gone in the sweep.
constexpr float sweepDelay = 0.15f;

// "Effects/spark" becomes "Assets/Game/Resources_moved/Effects/spark.prefab". The full address is
// also the cache key.
std::string prefab(const std::string& path) {
    return fmt::format("{}/{}.prefab", AbLoadManager::ABPathBase, path);
}

std::string png(const std::string& path) {
    return fmt::format("{}/{}.png", AbLoadManager::ABPathBase, path);
}

// Used by both the ordinary and the early load, so that they meet under one cache key. The same
// goes for the two helpers below.
std::string roomSprite(int roomId) {
    return png(fmt::format("Textures/RoomIcon/room{}", roomId));
}

// Room 3, step 2, choice 1 gives "Ancients/3/thumb_2_1" below the base path.
std::string decorateThumb(int roomId, int step, int selectIndex) {
    return png(fmt::format("Ancients/{}/thumb_{}_{}", roomId, step, selectIndex));
}

std::string decorateIcon(int roomId, int step, int selectIndex) {
    return png(fmt::format("DecorateIcon/{}/decorate_{}_{}", roomId, step, selectIndex));
}

}  // namespace

void AbLoadManager::LoadBattlePrefab(const std::string& name, const Ref<Node>& holder, TemplateCall call) {
    LoadPrefab(prefab("Prefabs/Battle/" + name), holder, call);
}

void AbLoadManager::LoadProductPrefab(const std::string& name, const Ref<Node>& holder, TemplateCall call) {
    LoadPrefab(prefab("EffectsProduct/" + name), holder, call);
}

void AbLoadManager::LoadEffectPrefab(const std::string& name, const Ref<Node>& holder, TemplateCall call) {
    // A packaged effect is handed over inside the call and never enters the cache, so the holder
    // is not recorded.
    if (const auto packaged = ResourceLoader::Load<Template>("Effects/" + name)) return call(packaged);
    LoadPrefab(prefab("Effects/" + name), holder, call);
}

std::string AbLoadManager::rolePrefabAddress(int roleId) {
    return prefab(fmt::format("Prefabs/Roles/role{}", roleId));
}

void AbLoadManager::LoadRolePrefab(int roleId, const Ref<Node>& holder, TemplateCall call, Callback<> failCall) {
    LoadPrefab(rolePrefabAddress(roleId), holder, call, failCall);
}

void AbLoadManager::LoadRoomStepPrefab(int roomId, int step, int selectIndex, const Ref<Node>& holder,
                                       TemplateCall call, Callback<> failCall) {
    LoadPrefab(prefab(fmt::format("Ancients/{}/{}_{}", roomId, step, selectIndex)), holder, call, failCall);
}

void AbLoadManager::LoadRoomPrefab(int roomId, const Ref<Node>& holder, TemplateCall call, Callback<float> progressCall,
                                   Callback<> failCall) {
    // LoadPrefab takes failCall before progressCall, the reverse of this method's own order.
    LoadPrefab(prefab(fmt::format("Ancients/Ancient{}", roomId)), holder, call, failCall, progressCall);
}

void AbLoadManager::LoadTowerRoomPrefab(int towerRoomId, const Ref<Node>& holder, const Ref<Node>& shownIn,
                                        Callback<int, AssetPtr<Template>> call, Callback<float> progressCall) {
    // Passes the id along with the room, so that one callback can tell several loads apart.
    const auto withId = [towerRoomId, call](AssetPtr<Template> room) { call(towerRoomId, std::move(room)); };
    LoadPrefab(prefab(fmt::format("TowerRooms/TowerRoom{}", towerRoomId)), holder, withId, {}, progressCall, shownIn);
}

void AbLoadManager::LoadRoomSprite(int roomId, const Ref<Image>& image, SpriteCall call) {
    LoadSpriteCommon(roomSprite(roomId), image,
                     [roomId, call](const SpritePtr& sprite) { call(ObjectExtend::SetCustomData(sprite, roomId)); });
}

void AbLoadManager::LoadRoomSpriteAhead(int roomId, const Ref<Node>& holder, const Ref<Node>& shownLike, bool isGray) {
    LoadSpriteAhead(roomSprite(roomId), holder, shownLike, isGray);
}

void AbLoadManager::LoadSpriteAhead(const std::string& path, const Ref<Node>& holder, const Ref<Node>& shownLike,
                                    bool isGray) {
    // A request for an address already on its way is dropped whole; its holder, image and greyness
    // are not added to the running load.
    if (!holder || loadingAhead.contains(path)) return;
    if (const Asset cached = spriteCache.get(path, holder))
        return holdAhead(path, holder, shownLike, isGray, cached.as<Sprite>());
    loadingAhead.insert(path);
    const auto arrived = [this, path, holder, shownLike, isGray](const Handle& handle) {
        // Cleared first, so that the address can be asked for again whichever way this ends.
        loadingAhead.erase(path);
        // Without a living holder there is nothing to cache the sprite for, so the handle is
        // released here.
        if (!holder) return handle->Release();
        spriteCache.add(path, handle, holder, handle->Result);
        holdAhead(path, holder, shownLike, isGray, handle->Result.as<Sprite>());
    };
    // A failure must clear the mark as well, or this address could not be loaded ahead again.
    CatalogLoad(path, AssetType::Sprite, {this, arrived}, {this, [this, path] { loadingAhead.erase(path); }});
}

void AbLoadManager::holdAhead(const std::string& path, const Ref<Node>& holder, const Ref<Node>& shownLike, bool isGray,
                              const AssetPtr<Sprite>& picture) {
    // Dead entries go first, so that a picture whose holder died can be held anew for this one.
    std::erase_if(picturesHeld, [](const auto& entry) { return !entry.second.holder; });
    const auto held = picturesHeld.find(path);
    // A room unlocked since is held anew, no longer grey.
    if (held != picturesHeld.end() && held->second.isGray != isGray) picturesHeld.erase(held);
    // An entry still listed here has the same greyness, so it is kept, along with its first
    // holder.
    if (!shownLike || !picture || picturesHeld.contains(path)) return;
    // An image as large as the one that will show it, fitting the picture in as that one does.
    PicturesOutOfSight pictures("PictureAhead");
    const Ref<Image> drawn = pictures.like(*shownLike);
    drawn->setSprite(picture);
    picturesHeld[path] = {holder, Ahead::holdPicture(picture, drawn->sizeDrawnIn(drawn->node()->size()), isGray),
                          isGray};
}

void AbLoadManager::LoadDecorateThumbSprite(int roomId, int step, int selectIndex, const Ref<Image>& image,
                                            SpriteCall call) {
    LoadSpriteCommon(decorateThumb(roomId, step, selectIndex), image, call);
}

void AbLoadManager::LoadDecorateThumbSpriteAhead(int roomId, int step, int selectIndex, const Ref<Node>& holder) {
    LoadSpriteAhead(decorateThumb(roomId, step, selectIndex), holder);
}

void AbLoadManager::LoadDecorateIcon(const Ref<Image>& image, int roomId, int step, int selectIndex, SpriteCall call) {
    LoadSpriteCommon(decorateIcon(roomId, step, selectIndex), image, call);
}

void AbLoadManager::LoadDecorateIconAhead(int roomId, int step, int selectIndex, const Ref<Node>& holder) {
    LoadSpriteAhead(decorateIcon(roomId, step, selectIndex), holder);
}

void AbLoadManager::LoadPrefab(const std::string& path, const Ref<Node>& holder, TemplateCall call, Callback<> failCall,
                               Callback<float> progressCall, const Ref<Node>& shownIn) {
    // The lookup also records the holder, so a hit keeps the template alive for it.
    if (const Asset cached = prefabCache.get(path, holder)) return call(cached.as<Template>());

    const auto deliver = [this, path, holder, call](const Handle& handle) {
        // The handle has one owner from here on: the cache while the holder lives, otherwise
        // nobody, so it is released. The callback runs in both cases.
        if (holder) {
            prefabCache.add(path, handle, holder, handle->Result);
        } else {
            handle->Release();
        }
        call(handle->Result.as<Template>());
    };
    const auto arrived = [this, holder, shownIn, deliver](const Handle& handle) {
        // With the holder gone, preparing pictures would be wasted, so the delay is skipped too.
        if (!holder) return deliver(handle);
        // Its pictures are decoded while it waits, and those still not drawn a while later forget their pixels. They
        // are held ready meanwhile, on the atlas's pages, those too large to share one on pages of their own, so that
        // the frame that shows it, such as a tower room's, neither prepares them nor sends them: it waits until they
        // are on the card, however little time the frames leave between them, for a second at most.
        Holds held;
        if (const AssetPtr<Template> screen = handle->Result.as<Template>()) {
            held = Ahead::holdPictures(*screen, shownIn ? std::optional(shownIn->size()) : std::nullopt);
            // The timer's function captures held without using it, which keeps the pictures held
            // until it runs, even if the template was delivered long before.
            GTimer::ins().addDelay({this,
                                    [pictures = Ahead::decodePictures(*screen), held] {
                                        for (const TexturePtr& picture : pictures) picture->dropPixels();
                                    }},
                                   picturesKeptAhead);
        }
        // Binding the handle keeps it alive through the wait. The holder is looked at again inside
        // deliver, as it may die meanwhile.
        const Callback<> shown{this, std::bind_front(deliver, handle)};
        // Starts the count at 0.1, since that much has passed when the first look is taken.
        GTimer::ins().addDelay({this, [this, shown, held] { deliverOnceSent(shown, held, templateDelay); }},
                               templateDelay);
    };
    CatalogLoad(path, AssetType::Template, {this, arrived}, failCall, progressCall);
}

void AbLoadManager::deliverOnceSent(const Callback<>& deliver, const Holds& held, float waited) {
    // From 0.1 the count grows by 1/60 per look, so after about 54 further looks it reaches 1 and
    // the template goes out whether or not its pictures are sent. The count adds up the planned
    // delays, not measured time.
    if (waited >= longestWaitForPictures || Ahead::areSent(held)) return deliver();
    GTimer::ins().addDelay(
        {this, [this, deliver, held, waited] { deliverOnceSent(deliver, held, waited + picturesLookedForEvery); }},
        picturesLookedForEvery);
}

void AbLoadManager::LoadSpriteCommon(const std::string& path, const Ref<Image>& image, SpriteCall call) {
    if (!image) return;
    if (const Asset cached = spriteCache.get(path, image)) {
        // An earlier load for this image may still be running; cancelling it stops that older
        // picture from replacing this one when it arrives.
        PictureRequest::cancelFor(image);
        return call(cached.as<Sprite>());
    }

    // The request is made now, as the load starts, not when it ends. That lets claim tell on
    // arrival whether the image has been asked for another picture since.
    const auto arrived = [this, path, image, call, request = PictureRequest(image)](const Handle& handle) {
        // The handle has not entered the cache yet, so this is the only place left to release it.
        if (!request.claim() || !image) return handle->Release();
        spriteCache.add(path, handle, image, handle->Result);
        call(handle->Result.as<Sprite>());
    };
    // No failure callback is given, so a failed load is logged and the image stays as it is.
    CatalogLoad(path, AssetType::Sprite, {this, arrived});
}

void AbLoadManager::CatalogLoad(const std::string& address, AssetType type, Callback<Handle> call, Callback<> failCall,
                                Callback<float> progressCall) {
    const Handle handle = ResourceManager::Instance().provider(ResourceType::Addressable).LoadAssetAsync(address, type);
    handle->Progressed.add(std::move(progressCall));
    handle->Completed.add([call, failCall](ProvideHandle& done) {
        // Success passes on a shared handle and with it the duty to release it. On failure it is
        // released here, before failCall, which gets no handle.
        if (done.Status == ProvideOperationStatus::Succeeded) return call(done.shared_from_this());
        Log::error("The catalogue cannot load {}", done.Path);
        done.Release();
        failCall();
    });
}

void AbLoadManager::cleanCache() {
    GTimer::ins().addDelay({this, &AbLoadManager::sweep}, sweepDelay, "AbLoadManager cleanCache");
}

void AbLoadManager::sweep() {
    // Holds end before their sprites are swept. The textures are cleared last, after both pools
    // have let go of sprites and templates that may use them.
    std::erase_if(picturesHeld, [](const auto& entry) { return !entry.second.holder; });
    spriteCache.clearCachePool();
    prefabCache.clearCachePool();
    TextureLoadManager::ins().clear();
}
