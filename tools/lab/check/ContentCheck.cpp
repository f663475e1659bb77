/*
 * Checks a folder of packed content and lists its faults as lines of text. findProblems reads the
 * tables into one Inspection and passes it through the rule checks, which add to its problems;
 * checkContent takes over those lines, starts a bare game for the templates and the calendar, and
 * prints the result. Tables must be read before the rules run, since the rules look their rows up
 * in the Inspection.
 */
#include "lab/check/ContentCheck.h"

#include <ostream>

#include "lab/check/Calendar.h"
#include "lab/check/Inspection.h"
#include "lab/play/HeadlessGame.h"
#include "shell/audio/AudioManager.h"

namespace Check {

namespace {

// A key counts as soon as one language has it: with a and b in one file and only a in another, the
// second is reported for b. A text missing from them all goes unnoticed here.
void checkLanguagesAreComplete(Inspection& inspection) {
    const auto& languages = inspection.content.textKeysByLanguage;
    std::set<std::string> allKeys;
    for (const auto& [language, keys] : languages) allKeys.insert(keys.begin(), keys.end());
    for (const auto& [language, keys] : languages) {
        for (const std::string& key : allKeys) {
            if (!keys.contains(key)) inspection.report(language + ".json", "there is no text " + key);
        }
    }
}

template <class Clip>
void checkClips(Inspection& inspection) {
    for (const Clip clip : enumValues<Clip>()) {
        const std::string file = fmt::format("Audio/{}.wav", clip);
        if (!inspection.content.has(file)) inspection.report("audio", "there is no " + file);
    }
}

}  // namespace

std::vector<std::string> findProblems(const PackedContent& content) {
    Inspection inspection(content);
    readTables(inspection);
    checkReferences(inspection);
    checkItemRules(inspection);
    checkBoardRules(inspection);
    checkProgressRules(inspection);
    checkChanceRules(inspection);
    checkWishingRules(inspection);
    checkTaskRules(inspection);
    checkTowerRules(inspection);
    checkLanguagesAreComplete(inspection);
    checkClips<SoundType>(inspection);
    checkClips<MusicType>(inspection);
    return inspection.problems;
}

}  // namespace Check

int checkContent(const std::filesystem::path& packedFolder, std::ostream& out) {
    const Check::PackedContent content(packedFolder);
    Check::Inspection inspection(content);
    // Only the lines come back: the rows that findProblems read went with its own Inspection, so
    // this one has problems but no rows.
    inspection.problems = Check::findProblems(content);

    // Templates are read by the engine itself.
    HeadlessGame game;
    game.options.packedFolder = packedFolder;
    game.startBare();
    Check::checkTemplates(inspection);
    // The days are walked on rows read afresh, whose own faults are already listed.
    Check::Inspection dated(content);
    Check::readTables(dated);
    dated.problems.clear();
    const auto calendar = Check::checkCalendar(dated, [&](int64_t seconds) { game.clock.setUtcSeconds(seconds); });
    std::ranges::copy(dated.problems, std::back_inserter(inspection.problems));

    for (const std::string& problem : inspection.problems) out << problem << '\n';
    for (const auto& [feature, days, periods] : calendar)
        out << fmt::format("calendar {}: {} days open, {} periods\n", feature, days, periods);
    out << "problems=" << inspection.problems.size() << '\n';
    return inspection.problems.empty() ? 0 : 1;
}
