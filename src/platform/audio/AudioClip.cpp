/*
 * Decodes the bytes once to prove they are a WAV file and to measure them, then drops the samples
 * and keeps the bytes as they came.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_audio.h>

std::shared_ptr<AudioClip> AudioClip::fromWav(std::string name, std::string bytes) {
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!SDL_LoadWAV_RW(source, SDL_TRUE, &format, &samples, &length)) return nullptr;
    SDL_FreeWAV(samples);

    // 16-bit stereo at 44100 Hz is 2 * 2 * 44100 = 176400 bytes a second, so 352800 bytes last 2
    // seconds.
    const double bytesPerSecond = SDL_AUDIO_BITSIZE(format.format) / 8.0 * format.channels * format.freq;
    const auto seconds = static_cast<float>(length / bytesPerSecond);
    return std::make_shared<AudioClip>(AudioClip{std::move(name), seconds, std::move(bytes)});
}
