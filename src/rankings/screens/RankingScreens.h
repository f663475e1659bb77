#pragma once

struct RankingNews;

// Gives the races their screens: what each race's rules ask to show, or announce (`RankingNews`), its screens show.
// Installed once as the game starts.
namespace RankingScreens {

void install();
void show(const RankingNews& news);

}  // namespace RankingScreens
