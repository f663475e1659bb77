/*
 * Plays clips through SDL_mixer, or hands out a silent speaker when no sound device opens.
 * Audio::open() makes that choice; in the mixer version each voice is the channel of the same
 * number. Converted clips are cached by name until the speaker closes, so clips that share a name
 * share a sound. musicOn remembers whether the music is meant to run, which lets a suspension be
 * undone without waking paused music.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace {

constexpr int sampleRate = 44'100;
constexpr int bufferSamples = 1024;
constexpr int musicChannel = Audio::VoiceCount;
constexpr int allChannels = -1;
constexpr int forever = -1;

class MixerAudio final : public Audio {
public:
    // Voices take channels 0 to 4 and the music takes channel 5, hence the one extra.
    MixerAudio() { Mix_AllocateChannels(VoiceCount + 1); }

    ~MixerAudio() override {
        // Halting comes first so that no channel is still reading a chunk when it is freed, and
        // the chunks go before the mixer closes.
        Mix_HaltChannel(allChannels);
        for (const auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(int voice, const Clip& clip) override {
        if (Mix_Chunk* chunk = chunkOf(clip)) Mix_PlayChannel(voice, chunk, 0);
    }

    void stop(int voice) override { Mix_HaltChannel(voice); }

    void setMusic(const Clip& clip) override {
        // Once halted, the channel no longer counts as playing, so playMusic() starts the new clip
        // from its beginning.
        Mix_HaltChannel(musicChannel);
        music = chunkOf(clip);
        musicOn = false;
    }

    void playMusic() override {
        if (!music) return;
        musicOn = true;
        // SDL_mixer counts a paused channel as playing, so paused music skips the restart and is
        // only resumed below.
        if (!Mix_Playing(musicChannel)) Mix_PlayChannel(musicChannel, music, forever);
        Mix_Resume(musicChannel);
    }

    void pauseMusic() override {
        musicOn = false;
        Mix_Pause(musicChannel);
    }

    void setSuspended(bool suspended) override {
        if (suspended) return Mix_Pause(allChannels);
        for (int voice = 0; voice < VoiceCount; ++voice) Mix_Resume(voice);
        if (musicOn) Mix_Resume(musicChannel);
    }

private:
    // Each clip is converted to the speaker's format once, however often it is loaded.
    Mix_Chunk* chunkOf(const Clip& clip) {
        if (!clip) return nullptr;
        Mix_Chunk*& chunk = chunks[clip->name];
        // A failed conversion leaves null in the map and is tried again at the next use.
        if (!chunk) {
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(clip->wav.data(), static_cast<int>(clip->wav.size())), SDL_TRUE);
        }
        return chunk;
    }

    std::map<std::string, Mix_Chunk*> chunks;
    Mix_Chunk* music = nullptr;
    bool musicOn = false;
};

}  // namespace

std::shared_ptr<Audio> Audio::open() {
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (hasDriver && Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, bufferSamples) == 0) {
        return std::make_shared<MixerAudio>();
    }
    Log::info("Playing without sound: {}", SDL_GetError());
    if (!hasDriver) return std::make_shared<SilentAudio>();
    // Closing the sound system waits for its thread that watches for new devices, which naps a tenth of a second at a
    // time; that wait comes when the game ends, not while it starts.
    struct Unheard final : SilentAudio {
        ~Unheard() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    };
    return std::make_shared<Unheard>();
}

void RecordingAudio::play(int voice, const Clip& clip) {
    if (!clip) return;
    sounds.push_back(clip->name);
    voices.push_back(voice);
}

void RecordingAudio::setMusic(const Clip& clip) {
    // An empty name makes playMusic() report that nothing plays.
    music = clip ? clip->name : "";
    musicPlaying = false;
}
