/*
 * Renders notes to samples and packs them as a WAV file. The notes are mixed first, then the echo
 * is added, and last the tail of a loop is folded onto its start, so that the echo's tail is
 * folded too. Levels may pass 1 on the way, because writing the file scales everything to the
 * wanted peak.
 */
#include "pack/audio/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <random>

namespace Pack {

namespace {

using Samples = std::vector<float>;

constexpr int sampleRate = 44100;
// A note lasts this many decay times.
constexpr double noteLife = 5;
// Wall reflections in seconds; their lengths share no beat, so they blur and do not ring.
constexpr double reflections[] = {0.043, 0.071, 0.113, 0.167, 0.229};

size_t samplesIn(double seconds) {
    return static_cast<size_t>(std::lround(seconds * sampleRate));
}

// White noise through a band-pass filter.
class NoiseBand {
public:
    // Both filter states carry over from sample to sample, so one NoiseBand serves one note from
    // its start. The tuning is capped at 1 radian per sample, about 7019 Hz, to keep the feedback
    // from running away.
    double next(double radiansPerSample) {
        constexpr double damping = 0.7;
        const double white = 2.0 * source() / std::minstd_rand::max() - 1;
        const double tuning = std::min(radiansPerSample, 1.0);
        low += tuning * band;
        band += tuning * (white - low - damping * band);
        return band;
    }

private:
    // Seeded by default, so every note draws the same noise and the same sound gives the same
    // samples.
    std::minstd_rand source;
    double low = 0, band = 0;
};

// It starts and ends at exactly zero, so no note clicks.
double envelope(const Voice& voice, double time, double length) {
    // Attack, decay and length are divisors and must be above zero. The last factor hardly touches
    // the decay until late: halfway through it is still 0.94, and at full length it is 0.
    const double rise = std::sin(std::min(time / voice.attack, 1.0) * std::numbers::pi / 2);
    return rise * rise * std::exp(-time / voice.decay) * (1 - std::pow(time / length, 4));
}

Samples play(const Voice& voice, double frequency) {
    // With the default attack and decay this is 0.004 + 5 * 0.2 = 1.004 seconds, or 44276 samples.
    const double length = voice.attack + noteLife * voice.decay;
    Samples samples(samplesIn(length));
    NoiseBand noise;
    double phase = 0;
    for (size_t index = 0; index < samples.size(); ++index) {
        const double time = static_cast<double>(index) / sampleRate;
        const double age = time / voice.decay;
        // The pitch moves from frequency towards frequency * glide; with a glide of 2 it stands at
        // 1.55 times after one decay time. Summing the steps into phase keeps the wave continuous
        // while the pitch changes.
        const double step = 2 * std::numbers::pi * frequency * std::pow(voice.glide, 1 - std::exp(-age)) / sampleRate;
        phase += step;
        double value = voice.noise * noise.next(step);
        for (const auto [ratio, gain] : voice.partials) {
            // As on anything struck or plucked, high partials die first.
            value += gain * std::sin(phase * ratio) * std::exp(-age * (ratio - 1) / 2);
        }
        samples[index] = static_cast<float>(value * envelope(voice, time, length));
    }
    return samples;
}

void mixInto(Samples& mix, const Samples& part, double start, double gain) {
    const size_t offset = samplesIn(start);
    mix.resize(std::max(mix.size(), offset + part.size()));
    for (size_t index = 0; index < part.size(); ++index) mix[offset + index] += static_cast<float>(part[index] * gain);
}

Samples mixNotes(const std::vector<Note>& notes) {
    std::map<std::pair<const Voice*, double>, Samples> played;
    Samples mix;
    for (const Note& note : notes) {
        // An empty entry means not yet played. The key holds the voice's address, so equal voices
        // stored apart are rendered separately.
        Samples& samples = played[{note.voice, note.frequency}];
        if (samples.empty()) samples = play(*note.voice, note.frequency);
        mixInto(mix, samples, note.start, note.gain);
    }
    return mix;
}

void addEcho(Samples& mix, double gain) {
    constexpr double absorption = 0.7;
    // Each reflection repeats this untouched copy; taken from mix, later reflections would repeat
    // earlier ones. A gain of 0.5 is followed by 0.35, then 0.245.
    const Samples dry = mix;
    for (const double delay : reflections) {
        mixInto(mix, dry, delay, gain);
        gain *= absorption;
    }
}

// What rings on past the end is heard at the start, so the loop has no seam.
Samples wrapped(const Samples& mix, double seconds) {
    Samples loop(samplesIn(seconds));
    for (size_t index = 0; index < mix.size(); ++index) loop[index % loop.size()] += mix[index];
    return loop;
}

std::string wavFile(const Samples& samples, double peak) {
    constexpr uint32_t bytesPerSample = 2, FormatSize = 16, HeaderRest = 36, Pcm = 1, Channels = 1;
    const auto dataSize = static_cast<uint32_t>(samples.size() * bytesPerSample);
    std::string file;
    const auto put = [&](uint32_t value, int bytes) {
        // Lowest byte first, as RIFF demands: 44100 in four bytes becomes 44 AC 00 00.
        for (int byte = 0; byte < bytes; ++byte) file += static_cast<char>(value >> (8 * byte));
    };
    file += "RIFF";
    put(HeaderRest + dataSize, 4);
    file += "WAVEfmt ";
    put(FormatSize, 4);
    put(Pcm, 2);
    put(Channels, 2);
    put(sampleRate, 4);
    put(sampleRate * bytesPerSample, 4);
    put(bytesPerSample, 2);
    put(8 * bytesPerSample, 2);
    file += "data";
    put(dataSize, 4);

    // Starting just above zero keeps a silent sound from dividing by zero.
    float loudest = std::numeric_limits<float>::min();
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    // The conversion to unsigned keeps the low 16 bits in two's complement, so -1 is written as FF
    // FF. At a peak of 0.5 a positive loudest sample becomes 16384.
    for (const float sample : samples) put(static_cast<uint32_t>(std::lround(sample / loudest * peak * INT16_MAX)), 2);
    return file;
}

}  // namespace

std::string synthesise(const Sound& sound) {
    Samples mix = mixNotes(sound.notes);
    if (sound.echo > 0) addEcho(mix, sound.echo);
    if (sound.loop > 0) mix = wrapped(mix, sound.loop);
    return wavFile(mix, sound.peak);
}

}  // namespace Pack
