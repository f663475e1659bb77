/*
 * Plays packaged sounds on a ring of voices and one piece of music, under two switches kept in the
 * preferences. The static methods work on the one component that onCreate registers. Clips read in
 * advance wait in two maps: soundCache keeps a clip for further plays, while musicAhead gives its
 * clip away once.
 */
#include "shell/audio/AudioManager.h"

#include "platform/Host.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Resources.h"
#include "platform/storage/Preferences.h"

COMPONENT(AudioManager);

namespace {

PerRun<Ref<AudioManager>> instance;

// Gives null when there is no such file, which callers check. PrepareMusic runs it on another
// thread, so it must not touch the manager's state.
Audio::Clip loadClip(const std::string& name) {
    auto wav = Resources::bytes("Audio/" + name, ".wav");
    return wav ? AudioClip::fromWav(name, std::move(*wav)) : nullptr;
}

}  // namespace

void AudioManager::onCreate() {
    // A second component removes itself, so the first one's cache and switches stay in use.
    if (*instance) return self().destroy();
    *instance = this;
    // A missing entry reads as 1, so both switches start out on.
    musicOn = Host::preferences().getInt(KEY_IsMusicOn, 1) == 1;
    soundOn = Host::preferences().getInt(KEY_IsSoundOn, 1) == 1;
}

void AudioManager::PlaySound(SoundType tp, bool cache) {
    // Also false without an instance, which is what permits the dereference below.
    if (!IsSoundOn()) return;
    AudioManager& manager = **instance;
    const auto cached = manager.soundCache.find(tp);
    const Audio::Clip clip = cached != manager.soundCache.end() ? cached->second : loadClip(enumName(tp));
    if (!clip) return;

    // The index starts at -1, so the first sound takes voice 0; after the last voice it wraps to 0
    // again.
    manager._curSoundIndex = (manager._curSoundIndex + 1) % Audio::VoiceCount;
    Host::audio().play(manager._curSoundIndex, clip);
    if (cache) manager.soundCache[tp] = clip;
}

void AudioManager::PlayMusic(MusicType tp) {
    if (!*instance) return;
    auto& ahead = (*instance)->musicAhead;
    const auto prepared = ahead.find(tp);
    // If the reading thread is not done yet, get() blocks until it is.
    const Audio::Clip clip = prepared != ahead.end() ? prepared->second.get() : loadClip(enumName(tp));
    // A future yields its value only once, so the entry must go, even if the clip turned out null.
    if (prepared != ahead.end()) ahead.erase(prepared);
    if (!clip) return;
    // The clip is set even with the music off, so that SetMusic(true) has something to start.
    Host::audio().setMusic(clip);
    if (IsMusicOn()) Host::audio().playMusic();
}

void AudioManager::PrepareMusic(MusicType tp) {
    // The name is passed as a std::string so that the thread owns its text.
    if (*instance && !(*instance)->musicAhead.contains(tp))
        (*instance)->musicAhead.emplace(tp, std::async(std::launch::async, loadClip, std::string(enumName(tp))));
}

void AudioManager::PrepareSound(SoundType tp) {
    if (!IsSoundOn() || (*instance)->soundCache.contains(tp)) return;
    if (Audio::Clip clip = loadClip(enumName(tp))) (*instance)->soundCache[tp] = std::move(clip);
}

bool AudioManager::IsSoundOn() {
    return *instance && (*instance)->soundOn;
}

bool AudioManager::IsMusicOn() {
    return *instance && (*instance)->musicOn;
}

void AudioManager::SetSound(bool ison) {
    if (!*instance) return;
    (*instance)->soundOn = ison;
    Host::preferences().setInt(KEY_IsSoundOn, ison);
}

void AudioManager::SetMusic(bool ison) {
    if (!*instance) return;
    (*instance)->musicOn = ison;
    Host::preferences().setInt(KEY_IsMusicOn, ison);
    ison ? Host::audio().playMusic() : Host::audio().pauseMusic();
}
