/*
 * Turns the registered entries into pictures and a report. Gallery::run chooses the shots and
 * hands each to runIsolated, where take plays it in a new headless game. The findings come back as
 * JSON text, are merged, and decide the exit code. Only that text returns from a shot, so anything
 * it has to report must be in Findings.
 */
#include "lab/gallery/Gallery.h"

#include "framework/language/LanguageManager.h"
#include "lab/Isolated.h"
#include "lab/gallery/ScreenCheck.h"
#include "platform/Host.h"
#include "platform/core/Standard.h"
#include "platform/scene/Template.h"
#include "platform/storage/Preferences.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr double settlingSeconds = 1;
// A quick run takes the first language here and the first of the shapes below, so the order of
// both matters.
constexpr std::array languages{"English", "ChineseSimplified"};

struct Shape {
    const char* name;
    int width, height;
};
constexpr std::array shapes{Shape{"9x16", 540, 960}, Shape{"9x20", 540, 1200}, Shape{"3x4", 720, 960}};

struct Shot {
    // Points into the list of entries, which must not change while shots exist: an insertion could
    // move them.
    const Gallery::Entry* entry;
    const char* language;
    Shape shape;

    std::string name() const { return fmt::format("{}.{}.{}", entry->name, language, shape.name); }
};

struct Findings {
    std::vector<std::string> FIELD(problems);
    std::vector<std::string> FIELD(templatesShown);
};

// Entries add themselves while statics are initialized, in an order across files that C++ leaves
// open. A static inside the function is built on the first call, so the list exists for whichever
// comes first.
std::vector<Gallery::Entry>& listed() {
    static std::vector<Gallery::Entry> all;
    return all;
}

std::vector<Shot> chooseShots(const Gallery::Options& options) {
    std::vector<Shot> shots;
    for (const auto& entry : Gallery::entries()) {
        // Any part of a name matches: "Bag" also picks BagWithPass. An entry gives 2 x 3 = 6
        // shots, or one in a quick run.
        const auto isNamed = [&](const std::string& part) { return strings::contains(entry.name, part); };
        if (!options.only.empty() && std::ranges::none_of(options.only, isNamed)) continue;
        for (const char* language : std::span(languages).first(options.quick ? 1 : languages.size())) {
            for (const Shape& shape : std::span(shapes).first(options.quick ? 1 : shapes.size()))
                shots.push_back({&entry, language, shape});
        }
    }
    return shots;
}

Findings take(const Shot& shot, const Gallery::Options& options) {
    Findings findings;
    Log::printFrom(Log::Level::Off);
    HeadlessGame game;
    Player player(game);
    try {
        player.resize(shot.shape.width, shot.shape.height);
        game.startBare();
        // Set before the seasoned start and the entry's body, so that the texts they build are in
        // this language.
        Host::preferences().setString(Language::LanguageManager::LanguageIdentify, shot.language);
        if (shot.entry->isStarted) player.startSeasoned();
        shot.entry->show(game, player);
        game.wait(settlingSeconds);
        findings.problems = checkScreen();
    } catch (const std::exception& problem) {
        // A failed body skips the check but not the picture, which then shows how far it got.
        findings.problems.emplace_back(problem.what());
    }
    if (!options.noPictures) player.screenshot(options.folder / (shot.name() + ".png"));
    findings.templatesShown.assign(Template::sourcesShown().begin(), Template::sourcesShown().end());
    game.quit();
    // Read after quit, so failures logged while the game shuts down count too.
    std::ranges::copy(Log::failures(), std::back_inserter(findings.problems));
    return findings;
}

std::vector<std::string> templatesNotShown(const std::set<std::string>& shown) {
    const std::filesystem::path content = KESTROVA_CONTENT_DIR;
    std::vector<std::string> problems;
    for (const auto& file : std::filesystem::recursive_directory_iterator(content / "screens")) {
        const std::string source = file.path().lexically_relative(content);
        if (source.ends_with(".xml") && !source.starts_with("screens/kit/") && !shown.contains(source)) {
            problems.push_back(source + ": no entry of the gallery shows it");
        }
    }
    // A directory is walked in no fixed order; sorting keeps the report the same from run to run.
    std::ranges::sort(problems);
    return problems;
}

}  // namespace

bool Gallery::add(Entry entry) {
    // Keeps the list sorted as it grows, with equal names in the order they were added. The result
    // only gives the macro's static a value to start from.
    listed().insert(std::ranges::upper_bound(listed(), entry.name, {}, &Entry::name), entry);
    return true;
}

const std::vector<Gallery::Entry>& Gallery::entries() {
    return listed();
}

int Gallery::run(const Options& options) {
    const std::vector<Shot> shots = chooseShots(options);
    Files::makeFolders(options.folder);
    const auto reports =
        runIsolated(shots.size(), options.jobs, [&](size_t i) { return toJsonText(take(shots[i], options)); });

    // A problem that many shots share is told once, with the first of them.
    OrderedMap<std::string, std::string> problems;
    std::set<std::string> shown;
    for (size_t i = 0; i < shots.size(); ++i) {
        const Shot& shot = shots[i];
        const auto& report = reports[i];
        // A shot without a report ended before it could return its text, and counts as one
        // problem.
        const Findings findings =
            report ? fromJsonText<Findings>(*report) : Findings{.problems = {shot.entry->name + " crashed"}};
        for (const auto& problem : findings.problems) problems.tryAdd(problem, shot.name());
        shown.insert(findings.templatesShown.begin(), findings.templatesShown.end());
    }
    // A filtered run leaves out screens on purpose, so unseen templates are told only when every
    // entry was run.
    if (options.only.empty()) {
        for (const auto& problem : templatesNotShown(shown)) problems.tryAdd(problem, "gallery");
    }
    for (const auto& [problem, where] : problems) fmt::print("{}: {}\n", where, problem);
    fmt::print("screens={} problems={}\n", shots.size(), problems.size());
    // Choosing no shots fails as well, so a filter that matches nothing does not pass.
    return problems.empty() && !shots.empty() ? 0 : 1;
}

void Gallery::openHome(HeadlessGame& game, Player& player, int level) {
    player.setLevel(level);
    // The level's dialogs need this time to open; closed too early, they could still cover the
    // button tapped next.
    game.wait(0.5);
    player.closePops();
    player.tap("backBtn");
    game.wait(0.5);
    GUIManager::RemoveAllAutoPop();
    for (const auto& pop : GUIManager::popLayers()) pop->ForceClose();
}
