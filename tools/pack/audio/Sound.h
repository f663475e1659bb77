#pragma once

#include <string>
#include <vector>

namespace Pack {

// An instrument: a few sine partials, or a band of noise, that swell and die away.
struct Voice {
    struct Partial {
        double ratio = 1;  // Of the note's frequency.
        double gain = 1;
    };

    std::vector<Partial> partials;
    double attack = 0.004;  // Seconds to full strength.
    double decay = 0.2;     // Seconds in which it falls to about a third.
    double glide = 1;       // The ratio by which the pitch has moved once the note has died away.
    double noise = 0;       // Gain of the noise around the note's frequency.
};

struct Note {
    const Voice* voice = nullptr;
    double start = 0;  // In seconds.
    double frequency = 0;
    double gain = 1;
};

struct Sound {
    std::vector<Note> notes;
    double peak = 0.5;  // The loudest sample, as a share of full scale.
    double echo = 0;    // Gain of the room's first reflection.
    double loop = 0;    // Seconds after which it starts again; 0 for a sound played once.
};

// The sound as a mono 16-bit WAV file.
std::string synthesise(const Sound& sound);

}  // namespace Pack
