#pragma once

enum class MyItemType : int;

namespace BattleAudio {

// Merges in quick succession climb a scale.
void playMerge();
// Kinds without a sound of their own play nothing.
void playRewardCollect(MyItemType kind);

}  // namespace BattleAudio
