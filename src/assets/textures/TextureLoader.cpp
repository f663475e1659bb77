/*
 * Forms the file names of game pictures, loads them and puts them on images. The plain setters
 * build a path and call show, which goes through LoadCommonSprite to loadFor, where a
 * PictureRequest makes sure that only the newest load for an image takes effect. Icons for a
 * ProductIconPack also go through loadFor, but are shown as a texture with a rectangle instead of
 * a sprite. Item art, card art and the mapping of lines come from the hooks, which must be
 * installed before the methods that use them.
 */
#include "assets/textures/TextureLoader.h"

#include "assets/ResourceLoader.h"
#include "assets/textures/PictureRequest.h"
#include "assets/textures/ProductIconPack.h"
#include "assets/textures/TextureLoadManager.h"
#include "enums/MyItemType.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"

namespace {

// The node name by which a reused image finds the overlay it was given earlier, so that it does
// not get a second one.
constexpr const char* ProductColorName = "__ProductColor";

PerRun<TextureLoader::Hooks> installed;

// Hands over the texture, or null when it failed or the image is gone, unless a later request has taken over.
void loadFor(const Ref<Image>& image, const std::string& path, Callback<const TexturePtr&> done,
             bool insertTop = false) {
    // The request is made before the load starts, because Load may answer inside the call and the
    // claim needs its ticket by then.
    const auto arrived = [image, done, request = PictureRequest(image)](const std::string&, bool,
                                                                        const TexturePtr& texture) {
        // The claim goes first because it also ends the request, even for an image that is gone. A
        // load that was overtaken while its image lives ends silently, so a caller cannot count on
        // one answer for each call.
        if (request.claim() || !image) done(image ? texture : nullptr);
    };
    // The id is dropped: an overtaken load is not cancelled, but runs to its end and is ignored
    // when it arrives.
    TextureLoadManager::ins().Load(path, arrived, {}, true, insertTop);
}

Ref<Node> addOverlay(const Ref<Node>& under) {
    const TemplatePtr productColor = ResourceLoader::Load<Template>("Prefabs/ProductColor");
    const Ref<Node> overlay = checked::require(productColor, "the card overlay").instantiate(under);
    overlay->moveToFirst();
    overlay->setName(ProductColorName);
    return overlay;
}

}  // namespace

TextureLoader::Hooks& TextureLoader::hooks() {
    return *installed;
}

int TextureLoader::getMapLine(int line) {
    return installed->iconLine(line);
}

std::string TextureLoader::productIconName(int line, int id) {
    return fmt::format("ProductIcon/{}/{}.png", getMapLine(line), id);
}

std::string TextureLoader::roleName(int id) {
    return fmt::format("Roles/role{}.png", id);
}

std::string TextureLoader::battleSpriteName(const std::string& name) {
    return fmt::format("Battle/{}.png", name);
}

void TextureLoader::SetProductIconById(int id, const Ref<Image>& img, bool) {
    const std::optional<ItemArt> item = installed->itemArt(id);
    // The card check runs even for an unknown item, because it also hides an overlay left on a
    // reused image. When it returns true the card is already being shown, and the plain icon is
    // not loaded.
    if (SetGoldBlackProduct(id, img) || !item) return;
    SetProductIcon(item->line, item->id, img);
}

bool TextureLoader::SetGoldBlackProduct(int id, const Ref<Image>& img) {
    if (!img) return false;
    const std::optional<CardArt> card = installed->cardArt(id);
    Ref<Node> overlay = img->node()->find(ProductColorName);
    // Made only when an image first shows a card, and reused from then on.
    if (card && !overlay) overlay = addOverlay(img->node());
    // Both switches are set on every call, before the return for plain items, because the image
    // may have shown the other kind last. A card turns the image off and the overlay on, and a
    // plain item does the reverse.
    img->setEnabled(!card);
    if (overlay) overlay->setActive(card.has_value());
    if (!card) return false;

    // The overlay now stands in for the image, so a plain icon still loading for it must lose its
    // claim.
    PictureRequest::cancelFor(img);
    // The icon and the background are separate images with a request each, so neither load
    // overtakes the other.
    SetProductIcon(card->white.line, card->white.id, overlay->get<Image>("icon"));
    SetProductQuality(overlay->get<Image>("bg"), card->quality);
    return true;
}

void TextureLoader::SetProductIcon(int line, int id, const Ref<Image>& imgOriginal, bool nativeSize) {
    show(productIconName(line, id), imgOriginal, nativeSize);
}

void TextureLoader::SetProductQuality(const Ref<Image>& imgOriginal, int productQuality, bool isLight,
                                      bool nativeSize) {
    const std::string quality = std::to_string(productQuality);
    // The light variant repeats the number: quality 3 gives ProductQuality/3.png, or
    // ProductQuality/33.png when isLight is set.
    show(fmt::format("ProductQuality/{}{}.png", quality, isLight ? quality : ""), imgOriginal, nativeSize);
}

void TextureLoader::SetProductIconByRawImage(const Ref<ProductIconPack>& productIconPack, int line, int id,
                                             const Ref<Image>& imgOriginal, bool nativeSize) {
    if (!imgOriginal || !productIconPack) return;
    const std::string path = productIconName(line, id);
    const auto showCell = [imgOriginal, nativeSize](TexturePtr texture, const Rect& cell) {
        imgOriginal->setTexture(std::move(texture), cell);
        if (nativeSize) imgOriginal->setNativeSize();
    };

    Rect packedCell;
    if (TexturePtr atlas = productIconPack->tryGet(path, packedCell)) {
        // The cell is shown at once, so a slower load asked for earlier must not replace it
        // afterwards.
        PictureRequest::cancelFor(imgOriginal);
        return showCell(std::move(atlas), packedCell);
    }
    loadFor(imgOriginal, path, [productIconPack, path, showCell](const TexturePtr& icon) {
        // A failed load leaves the image with the picture it had.
        if (!icon) return;
        Rect cell{{0, 0}, {1, 1}};
        // The pack is tested again because it may have gone while the icon was loading; the icon
        // is then shown alone with the full rectangle. tryAdd looks the path up once more, so two
        // loads of the same icon share one cell.
        TexturePtr shown = productIconPack ? productIconPack->tryAdd(path, icon, cell) : icon;
        showCell(std::move(shown), cell);
    });
}

void TextureLoader::LoadCommonSprite(const std::string& path, const Ref<Image>& image, Callback<SpritePtr> call,
                                     Callback<> failCall, bool insertTop) {
    const auto done = [path, call, failCall](const TexturePtr& texture) {
        // Reached when the load failed or the image is gone, but not when a later request took
        // over: then neither callback runs.
        if (!texture) return failCall();
        call(Sprite::of(texture, path));
    };
    // insertTop matters only to a picture that has to go through the queue, since one at hand is
    // answered at once.
    loadFor(image, path, done, insertTop);
}

void TextureLoader::LoadBattleSprite(const std::string& name, const Ref<Image>& img, Callback<SpritePtr> endCall,
                                     Callback<> failCall, bool insertTop) {
    LoadCommonSprite(battleSpriteName(name), img, std::move(endCall), std::move(failCall), insertTop);
}

SpritePtr TextureLoader::decodeAhead(const std::string& path) {
    // Looks only in the package, under the same name without extension that TextureLoadDefault
    // uses. It starts no download and touches no image, and gives null for a picture that was not
    // shipped.
    const SpritePtr picture =
        ResourceLoader::Load<Sprite>(TextureLoadDefault::resRootPath + path.substr(0, path.rfind('.')));
    if (picture) picture->texture->decodeAhead();
    return picture;
}

void TextureLoader::show(const std::string& path, const Ref<Image>& image, bool nativeSize) {
    // Without an image there is nothing to show, so neither a request nor a load is started.
    if (!image) return;
    LoadCommonSprite(path, image, [image, nativeSize](SpritePtr sprite) {
        // The image needs no second test: loadFor passes null when it is gone, and
        // LoadCommonSprite then takes the failure path.
        image->setSprite(std::move(sprite));
        if (nativeSize) image->setNativeSize();
    });
}

void TextureLoader::SetRoleSprite(int id, const Ref<Image>& img, bool nativeSize) {
    show(roleName(id), img, nativeSize);
}

void TextureLoader::LoadActivityEntranceIcon(const Ref<Image>& image, const std::string& iconName) {
    show(fmt::format("ActivityEntrance/{}.png", iconName), image, true);
}

void TextureLoader::LoadActivityEntranceBg(const Ref<Image>& image, const std::string& bgName) {
    // Backgrounds share the ActivityEntrance folder with the icons, and are shown at native size
    // like them.
    LoadActivityEntranceIcon(image, bgName);
}

void TextureLoader::LoadActivityBg(const Ref<Image>& image, const std::string& bgName) {
    // Unlike the entrance pictures, this one leaves the size of the image as it was laid out.
    show(fmt::format("ActivityBg/{}.png", bgName), image, false);
}

void TextureLoader::LoadTimeLimitSceneEntranceImage(const Ref<Image>& image, BattleType battleType) {
    // The number of the enum value is part of the file name, so reordering BattleType would select
    // other pictures.
    show(fmt::format("GoldBlack/SceneEntrance{}.png", static_cast<int>(battleType)), image, false);
}

void TextureLoader::LoadGoldBlackDesBg(const Ref<Image>& image, int quality) {
    // A quality without a picture fails the load, and the image stays as it was.
    show(fmt::format("GoldBlack/BlackGoldDetailsList{}.png", quality), image, false);
}

void TextureLoader::LoadGoldBlackPlayGuideImage(const Ref<Image>& image, int guideStep) {
    show(fmt::format("GoldBlack/PlayGuide{}.png", guideStep), image, false);
}

void TextureLoader::LoadActivityCollectImage(const Ref<Image>& image, const std::string& name, bool nativeSize) {
    // The ranking's counter has no picture but those of single activities.
    const bool isBareCounter =
        strings::contains(name, enumName(MyItemType::CollectRankFinishCount)) && !strings::contains(name, "activity_");
    // For a bare counter no request is made, so the image keeps its picture and an earlier load
    // for it may still arrive. A name that also contains "activity_" is loaded as usual:
    // "activity_7" gives ActivityCollect/activity_7.png.
    if (!isBareCounter) show(fmt::format("ActivityCollect/{}.png", name), image, nativeSize);
}
