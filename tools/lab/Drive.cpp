/*
 * Runs a script against a headless game, one line at a time. Each line is split into words, and
 * the first word is offered to four groups of commands in turn: set-up, touch, staging and look. A
 * group answers false when the command is not its own, which passes it on to the next. Set-up
 * commands run without starting the game first; the other groups find it running. Errors travel as
 * exceptions up to the loop that reads the script, which prints the line and stops there.
 */
#include "lab/Drive.h"

#include <iomanip>
#include <sstream>

#include "lab/play/HeadlessGame.h"
#include "lab/play/Player.h"
#include "server/LocalServer.h"

const char* const driveCommands =
    R"(One command a line; # begins a comment, and "quotes" keep blanks. A PLACE is a node's
path ("PopOk/okBtn", "=Serve"), a canvas point "x,y" from the centre, or a tile "@row,column".
  start | start seasoned [LEVEL] | launch    begin the game; a plain start is implied by the first other command
  tap PLACE | hold PLACE SECONDS | drag PLACE PLACE [SECONDS] | wheel PLACE NOTCHES
  key back|enter|backspace | type TEXT
  wait SECONDS | expect PATH | clock SECONDS | pause SECONDS | restart [SECONDS AWAY]
  server on|off | size WIDTH HEIGHT
  level N | item KIND COUNT | place PRODUCT ROW COLUMN [STATE] | close    (every dialog, and those waiting)
  screenshot FILE | tree [PATH] | log [WORDS])";

namespace {

// Holds the words of the current line, which the handlers read by position: word 0 is the command
// and its arguments start at 1.
class Driver {
public:
    explicit Driver(HeadlessGame& game) : game(game), player(game) {}

    void run(const std::string& line) {
        words.clear();
        std::istringstream stream(line);
        // A word that begins with # ends the line, while a # inside a word is kept: `tap a#b # go`
        // gives the two words tap and a#b.
        for (std::string word; stream >> std::quoted(word) && !word.starts_with('#');) words.push_back(word);
        // Set-up comes before the implied start below, since start and launch choose for
        // themselves how the game begins.
        if (words.empty() || runSetUp(words.front())) return;
        if (!game.isRunning()) game.start();
        if (!runTouch(words.front()) && !runStaging(words.front()) && !runLook(words.front()))
            checked::fail("unknown command");
    }

private:
    // A missing argument fails here, so handlers can ask for words without counting them first.
    const std::string& word(size_t index) const {
        if (index >= words.size()) checked::fail("an argument is missing");
        return words[index];
    }
    std::string wordOr(size_t index, const char* usual) const { return index < words.size() ? words[index] : usual; }
    int integer(size_t index) const { return strings::toInt(word(index)); }
    float number(size_t index) const { return strings::toFloat(word(index)); }

    // Gives nothing when the word is not two numbers, and the caller then takes it as a node's
    // path. "10,-20" becomes that canvas point, and "@2,3" the place of the tile at row 2, column
    // 3.
    std::optional<Vec2> point(size_t index) const {
        const bool isTile = word(index).starts_with('@');
        // isTile counts as 0 or 1 here, so exactly the leading @ is cut off.
        const auto parts = strings::split(word(index).substr(isTile), ',');
        const auto x = strings::parseFloat(parts.front());
        const auto y = strings::parseFloat(parts.back());
        // A lone number such as "5" is both the front and the back part and parses twice, so the
        // count of parts has to be checked too.
        if (parts.size() != 2 || !x || !y) return std::nullopt;
        return isTile ? player.tile(static_cast<int>(*x), static_cast<int>(*y)) : Vec2(*x, *y);
    }
    Vec2 place(size_t index) const { return point(index) ? *point(index) : player.pointOf(word(index)); }

    bool runSetUp(const std::string& command) {
        if (command == "start") {
            wordOr(1, "") == "seasoned" ? player.startSeasoned(strings::toInt(wordOr(2, "1"))) : game.start();
        } else if (command == "launch") {
            game.launch();
        } else if (command == "server") {
            // Any word other than "on" stops the server.
            if (word(1) == "on")
                game.server().start();
            else
                game.server().stop();
        } else if (command == "size") {
            player.resize(integer(1), integer(2));
        } else if (command == "clock") {
            game.moveClock(number(1));
        } else {
            return false;
        }
        return true;
    }

    bool runTouch(const std::string& command) {
        if (command == "tap") {
            // A path goes to the player as text here, not through place(), which would turn it
            // into a point first.
            point(1) ? player.tap(*point(1)) : player.tap(word(1));
        } else if (command == "hold") {
            player.hold(place(1), number(2));
        } else if (command == "drag") {
            // A drag without a duration takes a quarter of a second.
            player.drag(place(1), place(2), strings::toFloat(wordOr(3, "0.25")));
        } else if (command == "wheel") {
            player.wheel(place(1), number(2));
        } else if (command == "key") {
            player.key(
                OrderedMap<std::string, Key>{{"back", Key::Back}, {"enter", Key::Enter}, {"backspace", Key::Backspace}}
                    .at(word(1)));
        } else if (command == "type") {
            player.type(word(1));
        } else {
            return false;
        }
        return true;
    }

    bool runStaging(const std::string& command) {
        if (command == "wait") {
            game.wait(number(1));
        } else if (command == "pause") {
            game.pause(number(1));
        } else if (command == "restart") {
            game.restart(strings::toFloat(wordOr(1, "0")));
        } else if (command == "level") {
            player.setLevel(integer(1));
        } else if (command == "item") {
            player.setItem(parseKey<MyItemType>(word(1)), integer(2));
        } else if (command == "close") {
            player.closePops();
        } else if (command == "place") {
            player.placeProduct(integer(1), integer(2), integer(3), parseKey<ProductState>(wordOr(4, "Open")));
        } else {
            return false;
        }
        return true;
    }

    bool runLook(const std::string& command) {
        if (command == "expect") {
            player.waitFor(word(1));
        } else if (command == "screenshot") {
            player.screenshot(word(1));
        } else if (command == "tree") {
            fmt::print("{}", player.tree(wordOr(1, "")));
        } else if (command == "log") {
            for (const Log::Line& line : Log::recent()) {
                if (strings::contains(line.text, wordOr(1, ""))) fmt::print("{}\n", line.text);
            }
        } else {
            return false;
        }
        return true;
    }

    HeadlessGame& game;
    Player player;
    std::vector<std::string> words;
};

}  // namespace

// Blank lines and comments count in the number too, so it matches the line in the script. The
// first line that throws ends the run with 1, and later lines are not played.
int drive(HeadlessGame& game, std::istream& script) {
    Driver driver(game);
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        try {
            driver.run(line);
        } catch (const std::exception& problem) {
            fmt::print(stderr, "line {}: {}: {}\n", number, line, problem.what());
            return 1;
        }
    }
    game.quit();
    // Even when no line threw, a failure in the log makes the result 1. The log is read after
    // quitting, so failures logged on the way out count as well.
    return Log::failures().empty() ? 0 : 1;
}
