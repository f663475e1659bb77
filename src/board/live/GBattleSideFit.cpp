/*
 * Lays the board out from the top down, once on creation and again on each side refresh, level-up
 * or resize. `refresh` places the side buttons, picks the map's scale from the height left over,
 * then shares out what remains.
 */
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
    // Read before the first `refresh`, which moves the buttons down by the notch. Read later, it
    // would count the notch twice.
    if (sideButtons) sideTop = -sideButtons->anchoredPosition().y;
    refresh();
}

// The strip comes down at least so far that its cards begin below the side buttons.
float GBattleSideFit::leastLowered(float notch) const {
    if (!sideButtons) return 0;
    sideButtons->setAnchoredPosition({sideButtons->anchoredPosition().x, -(notch + sideTop)});
    const float sideBottom = sideTop + sideButtons->canvasRect().height() + sideGap;
    // With `sideTop` 100, a height of 80 and a gap of 10, the buttons end at 190. If 120 is
    // reserved and the cards begin 30 down, the strip is lowered by 40.
    return std::max(0.f, sideBottom - reservedTop - cardsTop);
}

void GBattleSideFit::refresh() {
    const Vec2 screen = Viewport::canvasSize();
    const float notch = AreaFitMono::GetOffSetY();
    const float banner = Ads::isBannerDue() ? bannerHeight : 0;
    const float least = leastLowered(notch);
    const float room = screen.y - notch - reservedTop - least - topPanel->height() - bottomPanel->height() - banner;
    // The room caps the scale, so the map never outgrows it and `spare` does not fall below zero.
    const float scale = std::min(screen.y / screen.x < tallScreen ? shortScale : tallScale, room / mapTrans->height());
    const float mapHeight = mapTrans->height() * scale;

    // Of the height to spare, the wall takes half. The rest is shared out above the map, below it and at the bottom.
    const float spare = room - mapHeight;
    // With 120 to spare, `mostLowered` 100 and `least` 40, the strip drops 60 more and each gap is
    // 20.
    const float further = std::min(spare / 2, std::max(0.f, mostLowered - least));
    const float lowered = least + further;
    const float gap = (spare - further) / 3;

    const float top = notch + reservedTop + lowered;
    scene->stretch({.top = top});
    topPanel->setAnchoredPosition({0, -top});
    mapTrans->setScale(scale);
    // Turns a distance from the top of the screen into an offset from its middle, for the map's
    // centre.
    mapTrans->setAnchoredPosition({0, screen.y / 2 - top - topPanel->height() - gap - mapHeight / 2});
    bottomPanel->setAnchoredPosition({0, banner + gap});
}
