/*
 * Shows one decoration on the tray and carries out its unlocking. UpdateItem ties the item to a
 * step and a decoration, and RefreshItem then settles whether it is visible, its price and its
 * thumbnail. TryBuyDecorate picks the route by unlock type: gems and gold are paid, an ad is
 * shown, gifts and passes open their screens. A payment and an ad share the callback from
 * unlocking, which records the decoration in its room and moves the tray's highlight to it.
 */
#include "rooms/screens/UISelectDecorateItem.h"

#include "activities/pass/BasePass.h"
#include "activities/pass/PassManager.h"
#include "activities/pass/screens/PassPop.h"
#include "assets/catalogue/AbLoadManager.h"
#include "config/DataCfg.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/store/screens/Store.h"
#include "enums/ADPlacement.h"
#include "framework/events/EEvent.h"
#include "framework/utils/GUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rooms/screens/SelectDecoratePanel.h"
#include "shell/GameManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(UISelectDecorateItem);

namespace {

// Looked up again at each use, and may be null, so callers check it.
std::shared_ptr<AncientData> roomOf(const AncientStepData& step) {
    return DB::Ancient().getOneData(step.BattleType(), step.AncientID());
}

void openStore() {
    EEvent::ins().Emit(EEventName::IsShowTopBarAllBtns, false);
    GUIManager::addPop<Store>([] { EEvent::ins().Emit(EEventName::IsShowTopBarAllBtns, true); });
}

void openGoldPass() {
    // Outside the During state nothing opens.
    if (PassManager::ins().CheckGoldPass() == PassManager::GoldPassState::During) GUIManager::addPop<PassPop>();
}

}  // namespace

void UISelectDecorateItem::UpdateItem(const AncientStepData& stepData, int decorateID, int selectIndex) {
    _ancientStepData = stepData;
    _decorateID = decorateID;
    _selectDecorateIndex = selectIndex;
    // A decoration without a row leaves this null, which unlockType reads as free.
    _info = DataCfg::cf_ancient_decorates().find(decorateID);
    // Replacing keeps a single handler if UpdateItem runs again on the same item. The lambda is
    // needed because a member pointer would not carry the default arguments.
    _getButton->onClick.replace({this, [this] { TryBuyDecorate(); }});
    RefreshItem();
}

void UISelectDecorateItem::RefreshItem() {
    // The order matters: a null _info counts as unlocked, so openTime is not read through it. An
    // unlocked decoration stays visible whatever its openTime.
    const bool isOnOffer = IsDecorateUnlock() || GUtils::IsValidTime(_info->openTime);
    setActive(isOnOffer);
    if (!isOnOffer) return;
    showPrice();
    // Thumbnails are numbered from 1, so index 0 loads number 1.
    AbLoadManager::ins().LoadDecorateThumbSprite(_ancientStepData.AncientID(), _ancientStepData.Step(),
                                                 _selectDecorateIndex + 1, _thumbnailImage,
                                                 {_thumbnailImage, &Image::setSprite});
}

void UISelectDecorateItem::showPrice() {
    using enum DecorateUnlockType;
    // An unlocked decoration is treated as Free, which hides both the price box and the get
    // button.
    const DecorateUnlockType kind = IsDecorateUnlock() ? Free : unlockType();
    _priceBox->setActive(kind == AD || kind == Gem || kind == Coin);
    // The state is asked for by the enumerator's name, so renaming an enumerator changes which
    // state is requested.
    _priceBox->setOnlyState(enumName(kind));
    if (kind == Gem || kind == Coin) _priceLabel->setText(fmt::format("{}", _info->unlockParameter));
    // Gifts and passes get a button of their own; gems, gold and ads start from the tray's confirm
    // button.
    _getButton->setActive(kind == Gift || kind == Pass || kind == SpecialPass);
}

void UISelectDecorateItem::SetSelectCoverVisiable(bool isVisiable) {
    _selectCover->setActive(isVisiable);
    _selectBg->setActive(isVisiable);
    _normalBg->setActive(!isVisiable);
}

DecorateUnlockType UISelectDecorateItem::unlockType() const {
    return _info ? _info->unlockType : DecorateUnlockType::Free;
}

bool UISelectDecorateItem::IsDecorateUnlock() const {
    if (unlockType() == DecorateUnlockType::Free) return true;
    const auto room = roomOf(_ancientStepData);
    return room && room->IsHasDecorateId(_decorateID);
}

// The ways that do not pay call failCall at once, though a watched ad may still unlock the
// decoration later; the player then confirms again. A free decoration returns without calling
// either callback.
void UISelectDecorateItem::TryBuyDecorate(Callback<> succCall, Callback<> failCall) {
    switch (unlockType()) {
        case DecorateUnlockType::Gem: return pay(MyItemType::Gems, std::move(succCall), std::move(failCall));
        case DecorateUnlockType::Coin: return pay(MyItemType::Gold, std::move(succCall), std::move(failCall));
        case DecorateUnlockType::AD: Ads::rewardShow(ADPlacementReward::BuyDecorate, unlocking()); break;
        case DecorateUnlockType::Gift: openStore(); break;
        case DecorateUnlockType::Pass: openGoldPass(); break;
        case DecorateUnlockType::SpecialPass: BasePass::TimeBattle().ShowPassPop(); break;
        default: return;
    }
    failCall();
}

void UISelectDecorateItem::pay(MyItemType currency, Callback<> succCall, Callback<> failCall) {
    // Unlocking has to come first: succCall may close the tray, and unlocking finds the tray
    // through Instance, which is empty after that.
    const auto onPaid = [unlock = unlocking(), succCall] {
        unlock();
        succCall();
    };
    // Rounded down to whole units, so 12.9 takes 12. _info is set here, because a null one reads
    // as free and does not reach pay.
    const int price = static_cast<int>(std::floor(_info->unlockParameter));
    DB::User().changeItem(currency, -price, "BuyDecorate", onPaid, true, std::move(failCall));
}

// It has no owner: an ad that was watched counts even if the tray has gone meanwhile.
Callback<> UISelectDecorateItem::unlocking() {
    return [option = Ref(this), step = _ancientStepData, decorateId = _decorateID] {
        // Recorded before the check for the tray, using a copied step and id, so the unlock does
        // not depend on the item still existing. What follows only updates the screen.
        if (const auto room = roomOf(step)) room->AddUnlockDecorate(decorateId);
        const Ref<SelectDecoratePanel> panel = SelectDecoratePanel::Instance();
        if (!option || !panel) return;
        option->showPrice();
        panel->setSelectDecorateIndex(option->_selectDecorateIndex);
    };
}
