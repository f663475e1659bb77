/*
 * Lists the items that left the bag in two sections, one for the desk and one for the map. show
 * turns each map of product id to count into reward entries and hides a section that has none.
 * Closing also removes a queued PlayerLevelUp popup.
 */
#include "board/screens/bag/BagAutoOutHint.h"

#include "activities/levelup/screens/PlayerLevelUp.h"
#include "economy/rewards/RewardUtils.h"
#include "platform/ui/Button.h"
#include "shell/ui/GUIManager.h"

COMPONENT(BagAutoOutHint);

namespace {

void fillSection(const Ref<Node>& section, const Ref<Node>& content, const OrderedMap<int, int>& counts) {
    std::vector<RewardData> items;
    for (const auto& [id, count] : counts) items.push_back(RewardData().setProduct(id, count));
    section->setActive(!items.empty());
    RewardUtils::setContentShowItems(content, nullptr, items, true);
}

}  // namespace

void BagAutoOutHint::show(const OrderedMap<int, int>& deskIds, const OrderedMap<int, int>& mapIds) {
    fillSection(deskObj, deskContent, deskIds);
    fillSection(mapObj, mapContent, mapIds);
}

void BagAutoOutHint::setup() {
    closeBtn->onClick.add({this, &BagAutoOutHint::close});
    okBtn->onClick.add({this, &BagAutoOutHint::close});
}

void BagAutoOutHint::close() {
    // While the popup is closing, another click must not touch the queue again.
    if (isClosing) return;
    BasePop::close();
    GUIManager::findRemoveAutoPop<PlayerLevelUp>();
}
