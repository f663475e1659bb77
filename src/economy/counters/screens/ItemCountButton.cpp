/*
 * Keeps a button in step with whether the player can pay, and explains a refused tap.
 * `setNeedValue` sets the price and starts listening, after which each change of the currency's
 * balance runs `followBalance`. A refused click goes to `sayWhatIsMissing`.
 */
#include "economy/counters/screens/ItemCountButton.h"

#include "board/screens/hud/WordFly.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "framework/language/GWord.h"
#include "platform/core/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

COMPONENT(ItemCountButton);

void ItemCountButton::onCreate() {
    // An owner may have set a price already, in which case the subscription exists and nothing is
    // repeated.
    if (needValue > 0 && !eventTag) setNeedValue(needValue);
    if (const Ref<Button> button = self().get<Button>())
        button->onRefusedClick.add({this, &ItemCountButton::sayWhatIsMissing});
}

// "54 more gold", over the button that could not be pressed.
void ItemCountButton::sayWhatIsMissing() {
    const int missing = needValue - DB::User().getItem(tp);
    // A locked button is disabled for its owner's reasons, so a missing amount would mislead. A
    // price of 100 against 46 owned gives 54.
    if (isLocked || missing <= 0) return;
    const std::string kind = GWord::get(tp == MyItemType::Gold     ? "NotYetGold"
                                        : tp == MyItemType::Energy ? "NotYetEnergy"
                                                                   : "NotYetGems");
    WordFly::ShowCommonTips(formatText(kind, missing), self().worldPosition());
}

void ItemCountButton::setNeedValue(int price, MyItemType currency) {
    needValue = price;
    if (currency != MyItemType::INVALID) tp = currency;
    followBalance();
    if (!std::exchange(eventTag, true)) DB::User().onChangeItemAdd({this, &ItemCountButton::onChangeItem});
}

void ItemCountButton::onChangeItem(MyItemType kind, int, int, const std::string&) {
    if (kind == tp && !isLocked) followBalance();
}

void ItemCountButton::followBalance() {
    // Returns before the button or its state is touched.
    if (tp == MyItemType::Gems) return;
    const bool canPay = DB::User().getItem(tp) >= needValue;
    self().get<Button>()->setInteractable(canPay);
    self().setState("short", !canPay);
}
