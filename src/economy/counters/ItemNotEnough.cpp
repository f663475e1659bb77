/*
 * Listens for the event that an item kind has run short, and makes its node pulse when the kind is
 * its own.
 */
#include "economy/counters/ItemNotEnough.h"

#include "framework/events/EEvent.h"
#include "framework/motion/ActionBreathe.h"
#include "platform/scene/Node.h"

COMPONENT(ItemNotEnough);

void ItemNotEnough::start() {
    EEvent::ins().On(EEventName::MyItemNotEnough, {this, &ItemNotEnough::onNotEnough});
}

void ItemNotEnough::onNotEnough(MyItemType kind) {
    constexpr int flinch = 3;
    if (kind == tp) ActionBreathe::add(node(), flinch, 1);
}
