#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/render/PictureWorkers.h"

// What a file's text parses to, worked out on a picture thread before it is first needed, and taken by whoever then
// reads the same file with the very same text: a change meanwhile, such as another language chosen or a file
// replaced, is read as it is then.
template <class T>
class ParsedAhead {
public:
    using Parse = T (*)(const std::string& text);

    // A parse that throws leaves the text to be parsed where it is needed, which tells what is wrong with it.
    void start(std::string file, std::string text, Parse parse) {
        auto parsing = std::make_shared<Parsing>();
        parsing->text = std::move(text);
        // The work holds only what it parses, as what it is awaited by holds the work.
        std::shared_future<void> done = PictureWorkers::readAhead([parsing, parse] {
            try {
                parsing->value = parse(parsing->text);
            } catch (const std::exception&) {
            }
        });
        state = State{std::move(file), std::move(parsing), std::move(done)};
    }
    bool isStarted() const { return state.has_value(); }

    // What it parsed to, once it has, if it was that file with that text. Either way it is taken.
    std::optional<T> take(const std::string& file, const std::string& text) {
        const std::optional<State> taken = std::exchange(state, std::nullopt);
        if (!taken || taken->file != file || taken->parsing->text != text) return std::nullopt;
        taken->done.wait();
        return std::move(taken->parsing->value);
    }

private:
    struct Parsing {
        std::string text;
        std::optional<T> value;
    };
    struct State {
        std::string file;
        std::shared_ptr<Parsing> parsing;
        std::shared_future<void> done;
    };

    std::optional<State> state;
};
