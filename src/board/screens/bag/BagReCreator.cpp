/*
 * Builds one cell per reissued item and lets a tap send the item to the board. show rebuilds the
 * whole list, and takeOut removes a single cell and then updates the red mark.
 */
#include "board/screens/bag/BagReCreator.h"

#include "board/screens/bag/BagSlotCell.h"
#include "enums/TeacherType.h"
#include "framework/time/GTimer.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(BagReCreator);

namespace {
// Long enough for new cells to be in place, and for destroyed ones to be gone.
constexpr float settleSeconds = 0.1f;
}  // namespace

void BagReCreator::show(const std::vector<Ref<Product>>& datas) {
    // Old cells go at once rather than later, so that child 0 below is the first new cell.
    for (const Ref<Node>& old : content->children()) old->destroyNow();
    for (const Ref<Product>& item : datas) {
        const Ref<BagSlotCell> slot = cell->clone(content)->get<BagSlotCell>();
        slot->setActive(true);
        slot->clear();
        slot->showItem(item, {this, [this, slot] { takeOut(slot); }});
    }
    if (datas.empty()) return;
    const Ref<Node> first = content->child(0);
    const auto guide = [first] { TeacherManager::ins().checkSpecial(TeacherType::Special_BagReProductClick, first); };
    GTimer::ins().addDelay({first, guide}, settleSeconds, "Special_BagReProductClick check");
}

void BagReCreator::takeOut(const Ref<BagSlotCell>& slot) {
    TeacherManager::ins().finishSpecial(TeacherType::Special_BagReProductClick);
    // Without room on the board the item stays in its cell, and the player can tap again.
    if (!slot->takeOut()) return;
    slot->node()->destroy();
    // The destroyed cell could still be counted now, so the mark is judged after the delay.
    GTimer::ins().addDelay({this, [this] { red->setActive(content->childCount() > 0); }}, settleSeconds,
                           "BagReCreator red judge");
}
