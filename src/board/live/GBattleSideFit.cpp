#include "board/live/GBattleSideFit.h"

#include "board/live/AreaFitMono.h"
#include "economy/ads/Ads.h"
#include "framework/events/EEvent.h"
#include "platform/scene/Node.h"
#include "platform/scene/Viewport.h"
#include "shell/GameManager.h"

COMPONENT(GBattleSideFit);

namespace {

constexpr float tallScreen = 2;

}  // namespace

void GBattleSideFit::onCreate() {
    EEvent::ins().On(EEventName::BattleSideRefresh, {this, &GBattleSideFit::refresh});
    EEvent::ins().On(EEventName::LevelUp, {this, &GBattleSideFit::refresh});
    Viewport::onResized().add({this, &GBattleSideFit::refresh});
    refresh();
}

void GBattleSideFit::refresh() {
    const Vec2 screen = Viewport::canvasSize();
    const float notch = AreaFitMono::GetOffSetY();
    const float banner = Ads::isBannerDue() ? bannerHeight : 0;
    const float room = screen.y - notch - reservedTop - topPanel->height() - bottomPanel->height() - banner;
    const float scale = std::min(screen.y / screen.x < tallScreen ? shortScale : tallScale, room / mapTrans->height());
    const float mapHeight = mapTrans->height() * scale;

    // Of the height to spare, the wall takes half. The rest is shared out above the map, below it and at the bottom.
    const float spare = room - mapHeight;
    const float lowered = std::min(spare / 2, mostLowered);
    const float gap = (spare - lowered) / 3;

    const float top = notch + reservedTop + lowered;
    scene->stretch({.top = top});
    topPanel->setAnchoredPosition({0, -top});
    mapTrans->setScale(scale);
    mapTrans->setAnchoredPosition({0, screen.y / 2 - top - topPanel->height() - gap - mapHeight / 2});
    bottomPanel->setAnchoredPosition({0, banner + gap});
}
