#pragma once

#include <future>
#include <map>
#include <memory>

#include "platform/scene/Component.h"

struct AudioClip;

// The clip of a sound or of a piece of music is the packaged "Audio/" and its name.
NAMED_ENUM(SoundType, SFX_Coin_Collect, SFX_Diamond_Collect, SFX_XP_Collect, SFX_Resource_Collected,
           SFX_Purchase_Successful, SFX_Generic_Popup_Close, SFX_Generic_Popup_Open, SFX_Generic_Tap, SFX_Item_Sell,
           SFX_Level_Up, SFX_Merge_0, SFX_Merge_2, SFX_Merge_4, SFX_Merge_6, SFX_Merge_8, SFX_Merge_10, SFX_Produce,
           SFX_Producer_Disappear, SFX_Producer_Cooldown_Finished, SFX_Quest_Received, SFX_Store_Open, SFX_Tile_Locked,
           SFX_Slot, SFX_TurnTable);
NAMED_ENUM(MusicType, BG);

// Plays sounds and music, and keeps the player's two switches. Without its component in the scene all is silent.
class AudioManager : public Component {
public:
    static constexpr const char* KEY_IsMusicOn = "KEY_IsMusicOn";
    static constexpr const char* KEY_IsSoundOn = "KEY_IsSoundOn";

    // Five sounds can overlap; a sixth cuts off the oldest. `cache` keeps the clip for the next time.
    static void PlaySound(SoundType tp, bool cache = true);
    static void PlayMusic(MusicType tp);
    // Reads the music on a thread of its own, for a `PlayMusic` that is to come.
    static void PrepareMusic(MusicType tp);
    // Reads and keeps a sound that is about to be played, such as a dialog's, so that its first playing reads no file.
    static void PrepareSound(SoundType tp);

    static bool IsSoundOn();
    static bool IsMusicOn();
    static void SetSound(bool ison);
    static void SetMusic(bool ison);
    static void SetSoundSwitch() { SetSound(!IsSoundOn()); }
    static void SetMusicSwitch() { SetMusic(!IsMusicOn()); }
    // The music plays on through an advert.
    static void OnAdPauseMusic(bool /*isPause*/) {}

    void onCreate() override;

private:
    std::map<SoundType, std::shared_ptr<const AudioClip>> soundCache;
    std::map<MusicType, std::future<std::shared_ptr<const AudioClip>>> musicAhead;
    int _curSoundIndex = -1;
    bool soundOn = false;
    bool musicOn = false;
};
