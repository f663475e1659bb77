// The life of an item in a bubble.

#include "board/generators/ProductCreator.h"
#include "board/input/ProductMoveTrigger.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductPropertyUtils.h"
#include "board/rules/ProductSearchManager.h"
#include "data/modules/board/Products.h"
#include "economy/ads/Ads.h"
#include "enums/ADPlacement.h"
#include "framework/time/GTimer.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/audio/AudioManager.h"

namespace {

constexpr float tickCd = 1;
constexpr float burstDelay = 0.01f;

}  // namespace

void Product::initBubble() {
    // Time spent paused is added through `timePass`, as the ticks do not cover it.
    GTimer::ins().onPauseResume.add({this, &Product::timePass});
    if (recovered && place() == ProductPutState::Map) timePass(static_cast<float>(battle->offDeltaTime()));
    cdMax = ProductPropertyUtils::ins().getBubbleCd(*this);
    // The tick is added before the first update, because an expired bubble removes it again inside
    // that update. The update also counts a tick at once: with 60 seconds in all, 10 saved and 20
    // away, it starts at 60 - 31 = 29.
    battle->gTimer().addTick({this, &Product::BubbleUpdate}, tickCd, "Product BubbleUpdate");
    BubbleUpdate();
}

void Product::stopBubble() {
    GTimer::ins().onPauseResume.remove({this, &Product::timePass});
    battle->gTimer().removeTick({this, &Product::BubbleUpdate});
}

void Product::timePass(float seconds) {
    if (!isCdPause) saved->bubbleTimes += seconds;
}

void Product::BubbleUpdate() {
    if (isCdPause) return;
    saved->bubbleTimes += tickCd;
    cdRemainTime = static_cast<float>(cdMax) - saved->bubbleTimes;
    if (cdRemainTime <= 0) {
        // Ends the ticks first, so the burst is scheduled once. The short delay lets the callback
        // below still hear of the last value before the item goes.
        stopBubble();
        GTimer::ins().addDelay({this, &Product::bubbleToOther}, burstDelay, "bubbleToOther");
        if (isRunning()) AudioManager::PlaySound(SoundType::SFX_Producer_Cooldown_Finished);
    }
    onBubbleCdAction(cdRemainTime);
}

void Product::bubbleToOther() {
    // The item may have been opened or removed during the delay.
    if (destroyed || !isBubble()) return;
    if (dragTrigger->isDraging()) ProductMoveTrigger::cancelDrag();

    const int successor = ProductPropertyUtils::ins().getBubbleBecomeProduct(*battle, *row);
    // Read before `destroy`, so that the successor can take the same tile.
    const Ref<MapTile> oldTile = onTile;
    destroy();
    if (successor > 0) battle->productManager()->createOriginalMap(successor, oldTile);
}

void Product::bubbleToOpen() {
    saved->bubbleTimes = 0;
    AudioManager::PlaySound(SoundType::SFX_Producer_Cooldown_Finished);
    changeState(ProductState::Open);
    // It was paid for, or an ad was watched for it.
    saveBoard();
}

void Product::AdBubbleToOpen() {
    if (state() != ProductState::BubbleAd) return;
    const auto open = [this] {
        setCdPause(false);
        bubbleToOpen();
        LogEvent::ins().Bubble_Get(true, battle->productSearchManager()->getBubbleCount(), id());
        ++DB::Products().AdProductGotCountDay;
    };
    // The countdown stands still while the ad is shown, or the bubble could burst under it. Both
    // callbacks start it again.
    setCdPause(true);
    Ads::rewardShow(ADPlacementReward::AdItem, {this, open}, {this, [this] { setCdPause(false); }});
}

void Product::setCdPause(bool paused) {
    isCdPause = paused;
    for (const auto& creator : makers) creator->isCdPause = paused;
}

void Product::setOnCdActoin(const Callback<float>& onTick) {
    onBubbleCdAction = onTick;
    // Only the generator that is first at this moment gets the callback; generators made later
    // need it set again.
    if (hasCreator()) makers.front()->onCdAction = onTick;
}
