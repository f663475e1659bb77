/*
 * Asks whether an impatient special customer is to be kept, for gems or for an ad, and plays the
 * theft when a thief is let go. The dialog moves through its stages from Unseen over Rising to
 * Asking, and a theft adds Stealing before Answered. Buying, watching an ad and declining are
 * accepted in Asking alone, and each ends in answer, which closes the dialog and reports once. If
 * it is destroyed before that, onDropped runs instead.
 */
#include "orders/special/screens/OrderSpecialReset.h"

#include "assets/textures/TextureLoader.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/time/GTimer.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"

COMPONENT(OrderSpecialReset);

namespace {

constexpr float theftSeconds = 0.5f;
// The dialog rises into place, and a finger still tapping where the dialog before it was would otherwise let the
// customer go, and a thief steal, before the player has read a word of it.
constexpr float settleSeconds = 0.2f;

}  // namespace

void OrderSpecialReset::show(const Ref<GBattle>& battle, int roleId, Callback<bool> _endCall, bool _isThief) {
    endCall = std::move(_endCall);
    const cf_const& rules = cf_const::values();
    // The price climbs with each paid reset up to a ceiling: at a cost of 10 and a maximum of 25
    // it is 10, 20, then 25.
    price = std::min(rules.orderSpecialResetCost * (DB::Order().OrderSpecialResetPayCount + 1),
                     rules.orderSpecialResetMaxCost);
    priceTxt->setText(std::to_string(price));
    TextureLoader::ins().SetRoleSprite(roleId, roleNode);

    // A thief who finds nothing to take gets the normal panel, and close then treats him like any
    // other customer.
    if (_isThief) theft = OrderTheft::getThiefData(*battle);
    const bool steals = !theft.stoleDatas.empty();
    self().setState("thief", steals);
    normalPanel->setActive(!steals);
    thiefPanel->setActive(steals);
    stoleCells = RewardUtils::setContentShowItems(itemContent, nullptr, theft.stoleDatas, true);
}

void OrderSpecialReset::setup() {
    stage = Stage::Rising;
    // The timer moves on from Rising and from no other stage, so it cannot set a later one back.
    const auto settle = [this] {
        if (stage == Stage::Rising) stage = Stage::Asking;
    };
    GTimer::ins().addDelay({this, settle}, settleSeconds, "OrderSpecialReset settle");
    buyBtn->onClick.add({this, &OrderSpecialReset::buy});
    adBtn->onClick.add({this, &OrderSpecialReset::watchAd});
    // With a limit of 2, the ad is offered at 0 and 1 free resets and gone at 2.
    adBtn->setActive(Ads::IsCanShowRewardAd(ADPlacementReward::OrderReset) &&
                     DB::Order().OrderSpecialResetFreeCount < cf_const::values().orderSpecialResetAD);
}

void OrderSpecialReset::buy() {
    if (stage != Stage::Asking) return;
    // The count rises in the callback, so asking for the purchase does not by itself raise the
    // next price or keep the customer.
    DB::User().changeItem(MyItemType::Gems, -price, "OrderReset", {this, [this] {
                                                                       ++DB::Order().OrderSpecialResetPayCount;
                                                                       answer(true);
                                                                   }});
}

void OrderSpecialReset::watchAd() {
    if (stage != Stage::Asking) return;
    Ads::rewardShow(ADPlacementReward::OrderReset, {this, [this] {
                                                        ++DB::Order().OrderSpecialResetFreeCount;
                                                        answer(true);
                                                    }});
}

void OrderSpecialReset::close() {
    // A dialog that was never set up closes without an answer, which leaves onDropped to
    // onDestroy.
    if (stage == Stage::Unseen) return BasePop::close();
    if (stage != Stage::Asking) return;
    if (theft.stoleDatas.empty()) return answer(false);
    stoleAction();
}

// The stage changes first, so that buying, the ad and another close are refused while the loot
// flies.
void OrderSpecialReset::stoleAction() {
    stage = Stage::Stealing;
    self().setInputMode(InputMode::Swallow);
    self().setState("stealing");
    for (const Ref<Node>& cell : stoleCells) {
        cell->setParent(roleNode->node()->parent());
        tween::moveWorld(cell, roleNode->node()->worldPosition(), theftSeconds).ease(Ease::InBack);
        tween::scale(cell, 0, theftSeconds).ease(Ease::InExpo);
    }
    const auto getAway = [this] {
        // The loot goes before the answer, so the end callback already finds the player without
        // it.
        theft.commit();
        answer(false);
    };
    GTimer::ins().addDelay({this, getAway}, theftSeconds, "stoleAction endCall");
}

void OrderSpecialReset::answer(bool isKept) {
    // The stage is marked before closing, so a second answer is ignored and onDestroy does not
    // report the dialog as dropped too.
    if (std::exchange(stage, Stage::Answered) == Stage::Answered) return;
    BasePop::close();
    endCall(isKept);
}

void OrderSpecialReset::onDestroy() {
    if (stage != Stage::Answered) onDropped();
}
