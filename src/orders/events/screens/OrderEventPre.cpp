/*
 * Shows the calendar's hinted products, each wrapped as a reward of count 1 so that the shared
 * reward cells can draw it.
 */
#include "orders/events/screens/OrderEventPre.h"

#include "data/DB.h"
#include "data/modules/board/OrderEvent.h"
#include "economy/rewards/RewardUtils.h"
#include "platform/scene/Node.h"

COMPONENT(OrderEventPre);

void OrderEventPre::setup() {
    std::vector<RewardData> hints;
    for (const int product : DB::OrderEvent().HintProducts) hints.push_back(RewardData().setProduct(product, 1));
    RewardUtils::setContentShowItems(itemContent, nullptr, hints, true);
}
