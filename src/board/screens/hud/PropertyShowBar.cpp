/*
 * Fills in the icon and the amount of one kind of item at creation, then follows the player's data
 * through its change event.
 */
#include "board/screens/hud/PropertyShowBar.h"

#include "assets/ResourceLoader.h"
#include "data/player/User.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(PropertyShowBar);

void PropertyShowBar::onCreate() {
    const Ref<Image> icon = self().get<Image>("icon");
    ResourceLoader::GetMyItemIcon(icon, PropertyType);
    if (ImageSetNativeSize) icon->setNativeSize();
    // The event only tells of later changes, so the first amount is read directly.
    showCount(DB::User().getItem(PropertyType));
    DB::User().onChangeItemAdd({this, &PropertyShowBar::onItemChanged});
}

void PropertyShowBar::onItemChanged(MyItemType kind, int count, int, const std::string&) {
    // The event covers all kinds of items; the others are ignored here.
    if (kind == PropertyType) showCount(count);
}

void PropertyShowBar::showCount(int count) const {
    self().get<Text>("count")->setText(std::to_string(count));
}
