#pragma once

#include <memory>
#include <string>
#include <vector>

struct AudioClip;

// The speaker: a few voices for sounds, and one that loops the music.
class Audio {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    static constexpr int VoiceCount = 5;

    // The system's speaker, or silence when there is none.
    static std::shared_ptr<Audio> open();

    virtual ~Audio() = default;

    // Plays the clip once, cutting off what the voice was playing.
    virtual void play(int voice, const Clip& clip) = 0;
    virtual void stop(int voice) = 0;

    // Stops the music and puts this clip in its place; playMusic() starts it.
    virtual void setMusic(const Clip& clip) = 0;
    // Starts the music, or resumes it where it was paused.
    virtual void playMusic() = 0;
    virtual void pauseMusic() = 0;

    // Holds every voice while the game is in the background.
    virtual void setSuspended(bool suspended) = 0;
};

// Makes no sound.
class SilentAudio : public Audio {
public:
    void play(int, const Clip&) override {}
    void stop(int) override {}
    void setMusic(const Clip&) override {}
    void playMusic() override {}
    void pauseMusic() override {}
    void setSuspended(bool) override {}
};

// Makes no sound, and notes what would have been heard.
class RecordingAudio final : public SilentAudio {
public:
    void play(int voice, const Clip& clip) override;
    void setMusic(const Clip& clip) override;
    void playMusic() override { musicPlaying = !music.empty(); }
    void pauseMusic() override { musicPlaying = false; }

    // The names of the clips played, and the voice of each.
    std::vector<std::string> sounds;
    std::vector<int> voices;
    std::string music;
    bool musicPlaying = false;
};
