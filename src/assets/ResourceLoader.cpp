/*
 * Finds small pictures by building their names from a fixed prefix and a name or number. Some are
 * packaged resources under TexturesPath, others lie in bundles of one icon each, and a store's
 * icon is sought in both. Most getters return the picture at once, while the one that takes an
 * Image sets it there, for a decoration through a callback.
 */
#include "assets/ResourceLoader.h"

#include "assets/bundles/AssetBundleManager.h"
#include "assets/catalogue/AbLoadManager.h"
#include "assets/providers/ResourceManager.h"
#include "assets/textures/PictureRequest.h"
#include "enums/MyItemType.h"
#include "enums/TaskEventType.h"
#include "platform/ui/Image.h"

namespace {

// The parts are joined as they are, so a folder's prefix has to bring its own slash: "Order/" and
// "cake" give "Textures/Order/cake".
SpritePtr packaged(std::string_view prefix, const auto& name) {
    return ResourceLoader::Load<Sprite>(fmt::format("{}{}{}", ResourceLoader::TexturesPath, prefix, name));
}

// The reference is never given back, so an icon is decoded once in a run.
SpritePtr bundled(const std::string& folder, const std::string& name) {
    // The bundle and the asset in it share the name in lower case: "itemsicon/" and "Coin" lead to
    // the asset "coin" in the bundle "itemsicon/coin".
    const std::string asset = strings::toLower(name);
    return Velmo::AssetBundles::AssetBundleManager::Instance().LoadAsset<Sprite>(folder + asset, asset);
}

void showDecoration(const Ref<Image>& image, int decorateId) {
    const DecorationPlace place = decorationPlace(decorateId);
    AbLoadManager::ins().LoadDecorateIcon(image, place.room, place.step, place.choice, {image, &Image::setSprite});
}

// Both the id 0 and a room without an icon of its own end at the icon of FallbackRoom.
SpritePtr roomIcon(int roomId) {
    if (roomId == 0) Log::info("MyItemType.Room roomId == 0");
    const auto iconOf = [](int id) { return ResourceLoader::GetMyItemIcon(fmt::format("{}{}", MyItemType::Room, id)); };
    const SpritePtr own = roomId == 0 ? nullptr : iconOf(roomId);
    return own ? own : iconOf(ResourceLoader::FallbackRoom);
}

}  // namespace

Asset ResourceLoader::Load(const std::string& path, AssetType type) {
    return ResourceManager::Instance().provider(ResourceType::Resource).LoadAsset(path, type);
}

void ResourceLoader::GetMyItemIcon(const Ref<Image>& image, MyItemType tp, int parameter) {
    if (!image) return;
    if (tp == MyItemType::DecorateReward) return showDecoration(image, parameter);

    // A picture requested earlier for this image could otherwise arrive later and replace the icon
    // set below.
    PictureRequest::cancelFor(image);
    if (SpritePtr icon = tp == MyItemType::Room ? roomIcon(parameter) : GetMyItemIcon(enumName(tp))) {
        image->setSprite(std::move(icon));
    } else {
        // The image keeps the picture it had.
        Log::error("Not Find ItemIcon : {}  ！！！！", tp);
    }
}

SpritePtr ResourceLoader::GetMyItemIcon(const std::string& tp) {
    return bundled("itemsicon/", tp);
}

SpritePtr ResourceLoader::GetTaskEventIcon(TaskEventType type) {
    return packaged("TaskEvent/", type);
}

SpritePtr ResourceLoader::GetOrderIcon(const std::string& name) {
    return packaged("Order/", name);
}

TexturePtr ResourceLoader::GetLogo(const std::string& name) {
    return Load<Texture>(fmt::format("{}Logo/{}", TexturesPath, name));
}

SpritePtr ResourceLoader::GetAdIcon(const std::string& name) {
    return packaged("AdIcon/", name);
}

// The bundle goes first, so its picture wins over a packaged one of the same name.
SpritePtr ResourceLoader::GetStoreIcon(const std::string& name) {
    const SpritePtr icon = bundled("storeicon/", name);
    return icon ? icon : packaged("StoreIcon/", name);
}

void ResourceLoader::ReadStoreIconAhead(const std::string& name) {
    // Loading a bundle that the version file does not list logs a warning, so the name is checked
    // first. The picture itself is dropped here; the bundle stays open and keeps it decoded for
    // GetStoreIcon.
    if (Velmo::AssetBundles::AssetBundleManager::Instance().AssetBundleExists("storeicon/" + strings::toLower(name)))
        bundled("storeicon/", name);
}

void ResourceLoader::ReadItemIconAhead(MyItemType tp) {
    // A room's icon and a decoration are found by their ids.
    if (tp == MyItemType::Room || tp == MyItemType::DecorateReward || tp == MyItemType::INVALID) return;
    const std::string name(enumName(tp));
    if (Velmo::AssetBundles::AssetBundleManager::Instance().AssetBundleExists("itemsicon/" + strings::toLower(name)))
        bundled("itemsicon/", name);
}

// The number ends the name: type 3 gives "Textures/StoreIcon/ActivityIcon_3".
SpritePtr ResourceLoader::GetActivityEntranceIcon(int type) {
    return packaged("StoreIcon/ActivityIcon_", type);
}

SpritePtr ResourceLoader::GetActivityEntranceBg(int type) {
    return packaged("StoreIcon/ActivityBg_", type);
}

SpritePtr ResourceLoader::GetProductLineTypeIcon(const std::string& name) {
    return packaged("ProductLineIcon/", name);
}

SpritePtr ResourceLoader::GetGiftBranchTaskIcon(const std::string& name) {
    return packaged("GiftBranch/", name);
}

// The special box is picture 2, "Textures/Bingo/Box2", and the plain one picture 1.
SpritePtr ResourceLoader::GetBingoBoxIcon(bool isSpecial) {
    return packaged("Bingo/Box", isSpecial ? 2 : 1);
}

SpritePtr ResourceLoader::GetBingoOpenBoxIcon(bool isSpecial) {
    return packaged("Bingo/OpenBox", isSpecial ? 2 : 1);
}

SpritePtr ResourceLoader::GetBingoBingoGrassIcon(int grassId) {
    return packaged("Bingo/Grass", grassId);
}
