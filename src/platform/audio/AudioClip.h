#pragma once

#include <memory>
#include <string>

// A sound or a piece of music, ready to be played.
struct AudioClip {
    // Null when the bytes are not a WAV file.
    static std::shared_ptr<AudioClip> fromWav(std::string name, std::string bytes);

    std::string name;
    float seconds = 0;
    std::string wav;
};
