/*
 * Turns the recipes of content/audio into WAV resources. For each file, Recipes reads the lines in
 * order: a voice has to stand above the notes that use it, and notes go to the sound begun last.
 * Each sound is then synthesised through the content's cache. Notes point at voices inside their
 * Recipes, which therefore has to live until the synthesis is done.
 */
#include <charconv>
#include <cmath>
#include <ranges>
#include <span>

#include "pack/Content.h"
#include "pack/audio/Sound.h"
#include "pack/steps/Steps.h"

namespace Pack {

namespace {

using Line = SourceFile::Line;

// Raise it when the synthesiser changes, so that cached sounds are made again.
constexpr int synthesiserVersion = 1;

double numberOf(std::string_view text, const Line& line) {
    double number = 0;
    // from_chars stops at the first character that it cannot use, so the check of the end refuses
    // "12x"; an empty text gives an error of its own.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end() || number < 0) {
        throw ContentError(line.origin, fmt::format("\"{}\" is not a number from 0 up", text));
    }
    return number;
}

// A pitch such as "A4", "F#5" or "Bb3".
double frequencyOf(std::string_view pitch, const Line& line) {
    // A letter's place in the scale is its number of semitones above C, with a dash for each black
    // key: E is 4, F is 5, A is 9.
    constexpr std::string_view scale = "C-D-EF-G-A-B";
    constexpr double concertPitch = 440;
    constexpr int concertSemitone = 4 * 12 + 9;
    // The dash is ruled out by hand, since find would take it for a note. Two characters are the
    // least: a letter and an octave.
    const size_t letter = pitch.size() < 2 || pitch[0] == '-' ? scale.npos : scale.find(pitch[0]);
    if (letter == scale.npos) throw ContentError(line.origin, fmt::format("\"{}\" is not a pitch", pitch));
    const int accidental = (pitch[1] == '#') - (pitch[1] == 'b');
    const double octave = numberOf(pitch.substr(accidental ? 2 : 1), line);
    // Twelve semitones double the frequency. "C5" is 60 - 57 = 3 semitones above A4, about 523.25
    // Hz; "Bb3" is 36 + 11 - 1 - 57 = -11, about 233.08 Hz.
    return concertPitch * std::exp2((octave * 12 + static_cast<int>(letter) + accidental - concertSemitone) / 12);
}

// Reads a line's "name=number" words into their places, and returns the other words after the first two.
std::vector<std::string> readSettings(const Line& line, const std::map<std::string_view, double*>& places) {
    std::vector<std::string> rest;
    // Needs two words at least, which the constructor of Recipes has checked. A setting that the
    // line leaves out keeps the value that the caller put in its place.
    for (const std::string& word : std::span(line.words).subspan(2)) {
        const size_t equals = word.find('=');
        if (equals == word.npos) {
            rest.push_back(word);
        } else if (const auto place = places.find(word.substr(0, equals)); place != places.end()) {
            *place->second = numberOf(word.substr(equals + 1), line);
        } else {
            throw ContentError(line.origin, fmt::format("\"{}\" is no setting of \"{}\"", word, line.words[0]));
        }
    }
    return rest;
}

// One file of content/audio/: voices, and sounds that play notes on them.
class Recipes {
public:
    struct Entry {
        std::string name;
        Origin origin;
        Sound sound;
    };

    explicit Recipes(const SourceFile& file) {
        for (const Line& line : file.lines()) {
            // A line of one word gets an empty statement and ends in the error below, so the
            // readers can count on words[1].
            const std::string_view statement = line.words.size() < 2 ? std::string_view() : line.words[0];
            if (statement == "voice") {
                readVoice(line);
            } else if (statement == "sound") {
                readSound(line);
            } else if (statement == "play" && !entries.empty()) {
                readNotes(line, entries.back().sound);
            } else {
                throw ContentError(line.origin,
                                   "expected \"voice NAME\", \"sound NAME\" or, in a sound, \"play VOICE\"");
            }
        }
    }

    std::vector<Entry> entries;

private:
    void readVoice(const Line& line) {
        // A second line for the same voice goes on with the first: its settings replace the old
        // ones and its partials are added.
        Voice& voice = voices[line.words[1]];
        const auto partials = readSettings(
            line,
            {{"attack", &voice.attack}, {"decay", &voice.decay}, {"glide", &voice.glide}, {"noise", &voice.noise}});
        if (voice.attack == 0 || voice.decay == 0) throw ContentError(line.origin, "attack and decay must be above 0");
        for (const std::string& partial : partials) {
            const size_t colon = partial.find(':');
            if (colon == partial.npos) throw ContentError(line.origin, "a partial is written ratio:gain");
            // "2:0.5" is a partial of ratio 2 and gain 0.5.
            voice.partials.push_back(
                {numberOf(partial.substr(0, colon), line), numberOf(partial.substr(colon + 1), line)});
        }
    }

    void readSound(const Line& line) {
        Sound sound;
        // The beat outlives this call for the "play" lines that follow, so it is set back lest the
        // last sound's beat carry over.
        beat = 1;
        const auto rest =
            readSettings(line, {{"peak", &sound.peak}, {"echo", &sound.echo}, {"loop", &sound.loop}, {"beat", &beat}});
        if (!rest.empty()) throw ContentError(line.origin, "a sound's notes go on \"play\" lines");
        if (sound.peak > 1) throw ContentError(line.origin, "a peak above 1 would clip");
        // A loop is written in beats and kept in seconds: loop=8 with beat=0.5 is 4. Multiplying
        // after all settings are read lets them stand in either order.
        sound.loop *= beat;
        entries.push_back({line.words[1], line.origin, std::move(sound)});
    }

    void readNotes(const Line& line, Sound& sound) const {
        const auto voice = voices.find(line.words[1]);
        if (voice == voices.end()) throw ContentError(line.origin, fmt::format("no voice \"{}\"", line.words[1]));
        // Every "play" line starts again from beat 0 unless it sets "at", so the lines of a sound
        // lie over each other in time.
        double at = 0, step = 1, gain = 1;
        for (const std::string& chord : readSettings(line, {{"at", &at}, {"step", &step}, {"gain", &gain}})) {
            // A bar line takes no time, while the rest "." below still moves on by a step.
            if (chord == "|") continue;
            if (chord != ".") {
                // With beat=0.5 and the default step, "C4+E4 . G4" starts C4 and E4 together at 0
                // and G4 at beat 2, which is 1 second.
                for (const auto pitch : std::views::split(chord, '+')) {
                    sound.notes.push_back(
                        {&voice->second, at * beat, frequencyOf({pitch.begin(), pitch.end()}, line), gain});
                }
            }
            at += step;
        }
    }

    // Notes keep the addresses of these voices. A map leaves its elements in place as it grows; a
    // vector would not.
    std::map<std::string, Voice> voices;
    double beat = 1;  // In seconds, of the sound being read.
};

}  // namespace

void gatherSounds(Content& content) {
    content.forEachFile("audio", ".txt", [&](const SourceFile& file) {
        const Recipes recipes(file);
        for (const Recipes::Entry& entry : recipes.entries) {
            // The whole file goes into the recipe because a sound depends on voices written
            // elsewhere in it. The name tells the sounds of one file apart.
            const std::string recipe = fmt::format("sound {} {}\n{}", synthesiserVersion, entry.name, file.text);
            content.addResource(fmt::format("Audio/{}.wav", entry.name),
                                content.cache.get(recipe, [&] { return synthesise(entry.sound); }), entry.origin);
        }
    });
}

}  // namespace Pack
