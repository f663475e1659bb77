/*
 * Enables its node's button while the balance covers the price, leaving it alone for gems.
 * `setNeedValue` sets the price and subscribes to balance changes, which `onChangeItem` filters by
 * kind and lock.
 */
#include "economy/counters/ItemCountButton.h"

#include "data/DB.h"
#include "data/player/User.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

COMPONENT(ItemCountButton);

void ItemCountButton::onCreate() {
    if (needValue > 0 && !eventTag) setNeedValue(needValue);
}

void ItemCountButton::setNeedValue(int price, MyItemType currency) {
    needValue = price;
    if (currency != MyItemType::INVALID) tp = currency;
    followBalance();
    // Subscribes once, however often the price changes.
    if (!std::exchange(eventTag, true)) DB::User().onChangeItemAdd({this, &ItemCountButton::onChangeItem});
}

void ItemCountButton::onChangeItem(MyItemType kind, int, int, const std::string&) {
    if (kind == tp && !isLocked) followBalance();
}

void ItemCountButton::followBalance() {
    if (tp != MyItemType::Gems) self().get<Button>()->setInteractable(DB::User().getItem(tp) >= needValue);
}
