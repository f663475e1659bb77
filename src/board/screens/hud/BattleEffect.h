#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

class Node;

// The board's bursts and markers, each at a world position.
namespace BattleEffect {

void playMergeEff(Vec2 pos);
// With its sound.
void playDisappearErr(Vec2 pos);
void playKnife_eff(Vec2 pos);
void playBox_eff(Vec2 pos);
// The caller removes it.
Ref<Node> playHammer_eff(Vec2 pos);
void playBlockDestroy_eff(Vec2 pos, int blockType);

// The marker shows after a moment, so that an item that only passes over does not make it flicker.
void playCanMergeEff(Vec2 pos);
void hideCanMergeEff();
void playBagEff(Vec2 pos);
void hideBagEff();

}  // namespace BattleEffect
