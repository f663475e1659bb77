/*
 * Opens the kit page by itself and fills its dropdown and its recycling list with sample entries.
 */
#include "lab/gallery/Gallery.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"

GALLERY_UNSTARTED(Kit) {
    const Ref<Node> page = Resources::screen("Lab/KitPage")->instantiate();
    page->getInChildren<Dropdown>()->setOptions({"English", "简体中文"});
    // The index counts from 0 and the label from 1, so the 30 rows read level 1 to level 30.
    page->getInChildren<RecyclingList>()->setSource({.count = 30, .bind = [](int index, Ref<Node> cell) {
                                                         cell->findBelow("title")->get<Text>()->setText(
                                                             fmt::format("Pretzel, level {}", index + 1));
                                                     }});
}
