/*
 * Plays the sounds of merges and collected rewards. Each merge moves one step up a ladder of
 * sounds, and a timer later moves back down.
 */
#include "board/screens/hud/BattleAudio.h"

#include "enums/MyItemType.h"
#include "framework/time/GTimer.h"
#include "shell/audio/AudioManager.h"

namespace {

constexpr std::array MergeList{SoundType::SFX_Merge_0, SoundType::SFX_Merge_2, SoundType::SFX_Merge_4,
                               SoundType::SFX_Merge_6, SoundType::SFX_Merge_8, SoundType::SFX_Merge_10};
constexpr float stepBackSeconds = 5;

PerRun<int> mergeIndex;

// The clamp keeps the index inside MergeList: at 5 another merge stays at 5, and at 0 a step back
// stays at 0.
void stepLadder(int steps) {
    *mergeIndex = std::clamp(*mergeIndex + steps, 0, static_cast<int>(MergeList.size()) - 1);
}

}  // namespace

void BattleAudio::playMerge() {
    // The sound is played before the step, so a merge at index 0 gets the lowest one.
    AudioManager::PlaySound(MergeList[*mergeIndex]);
    stepLadder(1);
    GTimer::ins().addDelay([] { stepLadder(-1); }, stepBackSeconds, "playMerge");
}

void BattleAudio::playRewardCollect(MyItemType kind) {
    switch (kind) {
        case MyItemType::Gold:
        case MyItemType::Gold2: return AudioManager::PlaySound(SoundType::SFX_Coin_Collect);
        case MyItemType::Gems: return AudioManager::PlaySound(SoundType::SFX_Diamond_Collect);
        case MyItemType::Star: return AudioManager::PlaySound(SoundType::SFX_Purchase_Successful);
        case MyItemType::Energy:
        case MyItemType::EnergyExtra: return AudioManager::PlaySound(SoundType::SFX_XP_Collect);
        default: return;
    }
}
