#pragma once

// Gives the races their screens: what each race's rules ask to show, its screens show. Installed once as the game
// starts.
namespace RankingScreens {

void install();

}  // namespace RankingScreens
