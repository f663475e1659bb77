/*
 * Shows the board's visual effects at given world positions. Merges and disappearances reuse
 * particle effects from pools, the two markers are kept as single nodes that are moved and hidden,
 * and the other effects are made anew for each call. Nearly all of them pass through place, which
 * sets the position and layer before the effect is shown. The pools, the markers and the pending
 * marker position are shared in one cache for each run.
 */
#include "board/screens/hud/BattleEffect.h"

#include "assets/catalogue/AbLoadManager.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "framework/ambient/ParticleSystemControl.h"
#include "framework/containers/MonoPool.h"
#include "framework/time/GTimer.h"
#include "platform/scene/Template.h"
#include "shell/audio/AudioManager.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr float markerDelay = 0.1f;

using Pool = MonoPool<ParticleSystemControl>;

struct Caches {
    Pool merges;
    Pool disappearances;
    Ref<Node> canMergeMarker;
    Ref<Node> bagMarker;
    Vec2 canMergePos{0};
};

PerRun<Caches> caches;

// A side board may have opened above the effect since it was last used, and a tower's lies higher still.
void place(const Ref<Node>& effect, Vec2 pos) {
    effect->setWorldPosition(pos);
    effect->moveToLast();
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    if (battle && battle->isTower()) {
        GUIManager::AddCanvasRaycaster(effect, GLayer::ProductBag);
    } else {
        // A reused effect may still carry the raycaster from a tower, so it is removed on any
        // other board.
        GUIManager::RemoveCanvasRaycaster(effect);
    }
    effect->setActive(true);
}

Ref<Node> playEffAtPos(std::string_view name, Vec2 pos) {
    const Ref<Node> effect = BattleUtils::load(name, BaseScene::canvasTrans());
    if (effect) place(effect, pos);
    return effect;
}

// If loading fails the marker stays null, and the next call tries again.
void showMarker(Ref<Node>& marker, std::string_view name, Vec2 pos) {
    if (marker) return place(marker, pos);
    marker = playEffAtPos(name, pos);
}

void playPooled(Pool& pool, std::string_view name, Vec2 pos) {
    Ref<ParticleSystemControl> effect = pool.Get();
    if (effect) {
        place(effect->node(), pos);
    } else {
        // A missing template has been reported by the loader; then there is simply no effect.
        const Ref<Node> made = playEffAtPos(name, pos);
        effect = made ? made->get<ParticleSystemControl>() : nullptr;
        if (!effect) return;
    }
    // The callback is set anew before each play. It hides the effect before returning it, so
    // nothing in the pool is still visible, and it refers to the pool itself, which must outlive
    // the effect.
    effect->endCall = [effect, &pool] {
        effect->setActive(false);
        pool.Put(effect);
    };
    effect->Play();
}

void showCanMergeMarker() {
    showMarker(caches->canMergeMarker, "Merge_01_eff", caches->canMergePos);
}

}  // namespace

namespace BattleEffect {

void playMergeEff(Vec2 pos) {
    playPooled(caches->merges, "Merge_02_eff", pos);
}

void playDisappearErr(Vec2 pos) {
    AudioManager::PlaySound(SoundType::SFX_Producer_Disappear);
    playPooled(caches->disappearances, "Merge_disappear_eff", pos);
}

void playKnife_eff(Vec2 pos) {
    playEffAtPos("Knife_eff", pos);
}

void playBox_eff(Vec2 pos) {
    playEffAtPos("Merge_Box_Unlock_eff", pos);
}

Ref<Node> playHammer_eff(Vec2 pos) {
    return playEffAtPos("effHammer", pos);
}

void playBlockDestroy_eff(Vec2 pos, int blockType) {
    // The template arrives through a callback, so the position is captured by value, and a failed
    // load shows nothing.
    AbLoadManager::ins().LoadEffectPrefab(fmt::format("BattleBlockDestroy_{}", blockType), BaseScene::canvasTrans(),
                                          [pos](const AssetPtr<Template>& effect) {
                                              if (effect) place(effect->instantiate(BaseScene::canvasTrans()), pos);
                                          });
}

void playCanMergeEff(Vec2 pos) {
    // The position is stored rather than captured, because the timer gets a plain function that
    // removeDelay can name again. If the position changes during the delay, the marker appears at
    // the latest one.
    caches->canMergePos = pos;
    GTimer::ins().addDelay(&showCanMergeMarker, markerDelay, "playCanMergeEff");
}

void hideCanMergeEff() {
    // Hiding also cancels the pending delay; otherwise a marker asked for less than 0.1 seconds
    // ago would still appear afterwards.
    GTimer::ins().removeDelay(&showCanMergeMarker);
    if (caches->canMergeMarker) caches->canMergeMarker->setActive(false);
}

void playBagEff(Vec2 pos) {
    showMarker(caches->bagMarker, "Merge_backpack_eff", pos);
}

void hideBagEff() {
    if (caches->bagMarker) caches->bagMarker->setActive(false);
}

}  // namespace BattleEffect
