#include "offers/gifts/screens/GiftIntegrationPop.h"

#include <functional>
#include <iterator>
#include <memory>

#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/offers/Gift.h"
#include "economy/store/screens/StoreItemBase.h"
#include "framework/events/EEvent.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/GiftUtils.h"
#include "offers/gifts/screens/GiftPopParts.h"
#include "offers/gifts/screens/GiftPops.h"
#include "platform/core/Lists.h"
#include "platform/render/Painter.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/BaseLayer.h"
#include "shell/ui/GUIManager.h"

COMPONENT(GiftIntegrationPop);
COMPONENT(GiftEntranceButton);

void GiftIntegrationPop::setup() {
    _giftItem->setActive(false);
    _giftChooseItem->setActive(false);
    _closeBtn->onClick.add({this, &GiftIntegrationPop::close});
    CreateGiftList();
    EEvent::ins().On(EEventName::OnGiftButtonRefresh, {this, &GiftIntegrationPop::CreateGiftList});
}

namespace {

// The running offers, in the order in which the list shows them.
void eachRunningOffer(const std::function<void(const GiftData&)>& each) {
    for (const GiftGearType type : GiftManager::autoGiftTypes) {
        if (const auto data = DB::Gift().getGiftData(type)) each(*data);
    }
    if (const auto running = DB::Gift().CurrentShowEventInfo.Get()) each(*running);
}

// The entry of the store that the offer sells, or none where the tables lack it.
const cfbt_stores* storeOf(const GiftData& data) {
    const cf_gift* cfg = GiftUtils::getGift(data.id);
    if (!cfg) return nullptr;
    const cfbt_stores* store = DataCfg::cfbt_storess().find(cfg->storeId);
    if (!store) Log::error("no this cfbt_storess id: {}", cfg->storeId);
    return store;
}

}  // namespace

void GiftIntegrationPop::CreateGiftList() {
    if (isClosing) return;
    for (const Ref<Node>& cell : _giftItemParent->children()) {
        if (cell != _giftItem && cell != _giftChooseItem) cell->destroy();
    }
    eachRunningOffer([this](const GiftData& data) { addCell(data); });
    if (GiftManager::ins().GetGiftCanBuyCount() < 1) close();
}

Ref<Node> GiftIntegrationPop::patternOf(const cfbt_stores& store) const {
    return store.giftType == IapGiftType::SelfChoose ? _giftChooseItem : _giftItem;
}

void GiftIntegrationPop::addCell(const GiftData& data) {
    const cfbt_stores* store = storeOf(data);
    if (!store) return;
    const Ref<Node> cell = patternOf(*store)->clone(_giftItemParent);
    cell->setActive(true);
    cell->get<StoreItemBase>()->show(*store, data);
}

void GiftIntegrationPop::showAhead(PicturesOutOfSight& rows) const {
    eachRunningOffer([&](const GiftData& data) {
        if (const cfbt_stores* store = storeOf(data))
            rows.copyOf(*patternOf(*store))->get<StoreItemBase>()->show(*store, data);
    });
}

void GiftIntegrationPop::onDestroy() {
    EEvent::ins().Off(EEventName::OnGiftButtonRefresh, {this, &GiftIntegrationPop::CreateGiftList});
}

// ---- GiftEntranceButton

namespace {

// All that a dialog's template draws, its panel included: the parts hidden at first, such as a choice's empty slots,
// and those that fill their parts, each as large as its part will be laid out, with what its rounded boxes are drawn
// from. Not its large pictures, such as the rays behind it, which are prepared as soon as a copy of it is made.
void holdAllOf(const Template& screen, std::vector<std::shared_ptr<const void>>& held) {
    Painter* const painter = Painter::active();
    if (!painter) return;
    PicturesOutOfSight filling("GiftPictures");
    for (const Ref<Image>& image : screen.prototype().getAllInChildren<Image>(true)) {
        if (!image->sprite() || !image->sprite()->texture || Painter::decodesLong(*image->sprite()->texture)) continue;
        if (const std::optional<Vec2> size = image->sizeDrawnAhead()) {
            held.push_back(painter->hold(image->sprite(), *size, image->gray()));
        } else {
            filling.like(*image->node())->setSprite(image->sprite());
        }
    }
    std::ranges::move(filling.hold(), std::back_inserter(held));
    std::ranges::move(Ahead::holdShapes(screen), std::back_inserter(held));
}

}  // namespace

std::vector<std::shared_ptr<const void>> GiftEntranceButton::holdDialogPictures() {
    std::vector<std::string> names;
    std::vector<const cf_gift*> plain;
    for (const auto& [id, row] : DataCfg::cf_gifts()) {
        if (row.resPrefab.empty()) plain.push_back(&row);
        std::string name = row.resPrefab.empty() ? std::string(nameOf<GiftPop>()) : row.resPrefab;
        if (!lists::contains(names, name)) names.push_back(std::move(name));
    }
    std::vector<std::shared_ptr<const void>> held;
    for (const std::string& name : names) {
        if (const TemplatePtr screen = GUIManager::Load(name)) holdAllOf(*screen, held);
    }
    // The plain dialog shows its rewards in cells of their own, each with its icon from the tables.
    const TemplatePtr cell = GUIManager::LoadResource(GiftPopParts::rewardCell);
    if (!cell) return held;
    holdAllOf(*cell, held);
    const Ref<Node> icon = cell->prototype().find("icon");
    if (!icon) return held;
    PicturesOutOfSight icons("GiftRewardIcons");
    for (const cf_gift* row : plain) {
        const cfbt_stores* store = DataCfg::cfbt_storess().find(row->storeId);
        const cfbt_reward* reward = store ? DataCfg::cfbt_rewards().find(store->rewardId) : nullptr;
        if (!reward) continue;
        for (const RewardData& shown : GiftPopParts::rewardsWith(*reward, 0)) {
            if (shown.type == RewardType::Product) {
                TextureLoader::ins().SetProductIconById(shown.id, icons.like(*icon));
            } else {
                ResourceLoader::GetMyItemIcon(icons.like(*icon), shown.itemType, shown.count);
            }
        }
    }
    std::ranges::move(icons.hold(), std::back_inserter(held));
    return held;
}

void GiftEntranceButton::readyListTexts() {
    const TemplatePtr screen = GUIManager::Load(nameOf<GiftIntegrationPop>());
    const Ref<GiftIntegrationPop> list = screen ? screen->prototype().get<GiftIntegrationPop>() : nullptr;
    if (!list) return;
    auto rows = std::make_shared<PicturesOutOfSight>("GiftListTexts");
    list->showAhead(*rows);
    rows->drawTexts();
    Ahead::drawTexts(*screen);
    // A job waits while the picture threads are busy, as with those glyphs.
    Ahead::add(Ahead::putGlyphsOnceDrawn(std::move(rows), screen));
}

void GiftEntranceButton::start() {
    _giftBtn->onClick.add({this, &GiftEntranceButton::click});
    EEvent::ins().On(EEventName::OnGiftButtonRefresh, {this, &GiftEntranceButton::refresh});
    refresh();
    // A gift pops as the game offers it, mostly over the board, such as at a new level or once the energy runs out.
    // Its dialog's panel rises faint, and would have its pictures come a frame after it opens, its picture being drawn
    // only once they have: on the board they wait on the pages meanwhile, so that its first frame finds them and
    // begins its picture at once. Home has pictures of its own to hold, such as the list of activities'.
    Ahead::add([entrance = Ref<GiftEntranceButton>(this)] {
        if (entrance && BaseLayer::IsLayer(MainLayerTypes::Battle)) entrance->dialogPictures = holdDialogPictures();
    });
}

// Hidden, it shows as soon as a gift can be bought, such as with a new level: its pictures are held ready meanwhile, so
// that the frame that shows it draws them at once.
void GiftEntranceButton::refresh() {
    const int count = GiftManager::ins().GetGiftCanBuyCount();
    _giftBtn->setActive(count > 0);
    if (count > 0) {
        picturesHeld.clear();
        // Between frames, as it may come as the board opens.
        Ahead::add(&GiftEntranceButton::readyListTexts);
    } else if (picturesHeld.empty()) {
        picturesHeld = Ahead::holdPictures(_giftBtn->node());
    }
    if (countTxt) countTxt->setText(std::to_string(count));
}

void GiftEntranceButton::click() {
    GUIManager::addPop<GiftIntegrationPop>();
}

void GiftEntranceButton::onDestroy() {
    _giftBtn->onClick.remove({this, &GiftEntranceButton::click});
    EEvent::ins().Off(EEventName::OnGiftButtonRefresh, {this, &GiftEntranceButton::refresh});
}
