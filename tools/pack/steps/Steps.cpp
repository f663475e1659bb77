/*
 * Runs the gathering steps one after another in the order of a fixed list, each in its own attempt
 * on the same Content.
 */
#include "pack/steps/Steps.h"

#include "pack/Content.h"

namespace Pack {

void gatherContent(Content& content) {
    constexpr void (*steps[])(Content&) = {
        gatherDefinitions,  // Before any step that draws.
        gatherPictures,    gatherRooms, gatherTemplates, gatherTables, gatherPeriods,
        gatherTexts,       gatherLines, gatherSounds,    gatherFonts,
    };
    for (const auto step : steps) content.attempt([&] { step(content); });
}

}  // namespace Pack
