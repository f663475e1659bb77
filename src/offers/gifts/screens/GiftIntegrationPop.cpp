#include "offers/gifts/screens/GiftIntegrationPop.h"

#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/offers/Gift.h"
#include "economy/store/screens/StoreItemBase.h"
#include "framework/events/EEvent.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/GiftUtils.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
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

void GiftIntegrationPop::CreateGiftList() {
    if (isClosing) return;
    for (const Ref<Node>& cell : _giftItemParent->children()) {
        if (cell != _giftItem && cell != _giftChooseItem) cell->destroy();
    }
    for (const GiftGearType type : GiftManager::autoGiftTypes) {
        if (const auto data = DB::Gift().getGiftData(type)) addCell(*data);
    }
    if (const auto running = DB::Gift().CurrentShowEventInfo.Get()) addCell(*running);
    if (GiftManager::ins().GetGiftCanBuyCount() < 1) close();
}

void GiftIntegrationPop::addCell(const GiftData& data) {
    const cf_gift* cfg = GiftUtils::getGift(data.id);
    if (!cfg) return;
    const cfbt_stores* store = DataCfg::cfbt_storess().find(cfg->storeId);
    if (!store) return Log::error("no this cfbt_storess id: {}", cfg->storeId);
    const Ref<Node> pattern = store->giftType == IapGiftType::SelfChoose ? _giftChooseItem : _giftItem;
    const Ref<Node> cell = pattern->clone(_giftItemParent);
    cell->setActive(true);
    cell->get<StoreItemBase>()->show(*store, data);
}

void GiftIntegrationPop::onDestroy() {
    EEvent::ins().Off(EEventName::OnGiftButtonRefresh, {this, &GiftIntegrationPop::CreateGiftList});
}

// ---- GiftEntranceButton

void GiftEntranceButton::start() {
    _giftBtn->onClick.add({this, &GiftEntranceButton::click});
    EEvent::ins().On(EEventName::OnGiftButtonRefresh, {this, &GiftEntranceButton::refresh});
    refresh();
}

// Hidden, it shows as soon as a gift can be bought, such as with a new level: its pictures are held ready meanwhile, so
// that the frame that shows it draws them at once.
void GiftEntranceButton::refresh() {
    const int count = GiftManager::ins().GetGiftCanBuyCount();
    _giftBtn->setActive(count > 0);
    if (count > 0) {
        picturesHeld.clear();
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
