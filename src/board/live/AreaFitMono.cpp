/*
 * Lowers the top edge of a node once, on creation, by the height outside the safe area.
 */
#include "board/live/AreaFitMono.h"

#include "platform/Host.h"
#include "platform/core/Strings.h"
#include "platform/device/Device.h"
#include "platform/scene/Node.h"
#include "platform/scene/Viewport.h"

COMPONENT(AreaFitMono);

float AreaFitMono::GetOffSetY() {
    // With a height of 2400, a safe height of 2280 and 2 pixels per unit, this gives 60.
    return (Viewport::size().y - Viewport::safeArea().height()) / Viewport::pixelsPerUnit();
}

bool AreaFitMono::IsIPad() {
    return strings::toLower(Host::device().model).starts_with("ipad");
}

void AreaFitMono::onCreate() {
    const float inset = GetOffSetY();
    if (bUpOffset && inset != 0) self().setOffsets(self().offsetMin(), self().offsetMax() - Vec2(0, inset));
}
