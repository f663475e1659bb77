/*
 * Gives each fixed text a function of its own, so that callers name a function instead of spelling
 * a table key. Every function passes one literal key to get, which asks the language manager at
 * that moment and returns a new string. Nothing is cached here, so a string that a caller keeps
 * stays in the old language after a switch and has to be fetched again.
 */
#pragma once

#include <string>
#include <string_view>

// The fixed texts that code shows, in the current language. A key that the language lacks reads as itself.
// clang-format off
namespace GWord {

// Returns the entry's value as the table holds it: placeholders such as {0} are not filled, and
// the entry's font size is not passed on. The first call can also load the tables, since the
// manager is created on demand.
std::string get(std::string_view key);

// The key is independent of the function's name: renaming the function changes nothing on screen,
// while changing the literal selects another entry.
inline std::string Only_one_chest() { return get("lang1769"); }
inline std::string Quit_game() { return get("Quit_game"); }
inline std::string Ads_not_ready() { return get("Ads_not_ready"); }
inline std::string Version() { return get("Version"); }
inline std::string Left() { return get("Left"); }
inline std::string Next() { return get("Next"); }
inline std::string Level() { return get("Level"); }
inline std::string Free() { return get("Free"); }
inline std::string Carton() { return get("Carton"); }
inline std::string What_is_in_it() { return get("What_is_in_it"); }
inline std::string Unlocked_at_level() { return get("Unlocked_at_level"); }
inline std::string Get_it_now() { return get("Get_it_now"); }
inline std::string Max_level() { return get("Max_level"); }
// The fly_ prefix belongs to the function alone; the key is Locked.
inline std::string fly_Locked() { return get("Locked"); }
inline std::string fly_Cant_Split() { return get("Cant_Split"); }
inline std::string fly_No_Speedup_Products() { return get("No_Speedup_Products"); }
inline std::string fly_Lollipop_Cant_Work() { return get("Lollipop_Cant_Work"); }
inline std::string fly_Board_Full() { return get("Board_Full"); }
inline std::string fly_Recharging() { return get("Recharging"); }
inline std::string fly_No_Energy() { return get("No_Energy"); }
inline std::string Gold() { return get("Gold"); }
inline std::string Star() { return get("Star"); }
inline std::string Energy() { return get("Energy"); }
inline std::string Gem() { return get("Gem"); }
inline std::string NoArea() { return get("NoArea"); }
inline std::string RemainingTimes() { return get("RemainingTimes"); }
inline std::string SIGN_IN_FAIL() { return get("SIGN_IN_FAIL"); }
inline std::string QuitLogin() { return get("QuitLogin"); }
// A numbered key makes a poor fallback: without its entry this would read lang419, whereas Level
// would still read Level.
inline std::string Ok() { return get("lang419"); }
inline std::string Claim() { return get("lang401"); }
inline std::string Finished() { return get("lang1296"); }
inline std::string DayTaskNotUnlock() { return get("lang1538"); }
inline std::string NotEnoughMaterialProductCreator() { return get("lang1756"); }
inline std::string ProductCreatorExchangeNotUnlocked() { return get("lang1715"); }
inline std::string NotProductCreatorForExchange() { return get("lang1757"); }
inline std::string CompletedAllOrderTask() { return get("lang1758"); }
// Has an entry of its own, lang1768, and is not built from the text of lang1758.
inline std::string NotCompletedAllOrderTask() { return get("lang1768"); }
inline std::string GoldPassExpAdditionUnlockTips() { return get("lang1780"); }
inline std::string GoldPassExpAdditionNotEnoughLevelTips() { return get("lang1781"); }
inline std::string GoldPassGoldAdditionUnlockLevelTips() { return get("lang1782"); }
inline std::string GoldPassGoldAdditionNotEnoughLevelTips() { return get("lang1783"); }
inline std::string LocalData() { return get("LocalData"); }
inline std::string ServerData() { return get("ServerData"); }
inline std::string DelAccountTip() { return get("DelAccountTip"); }
inline std::string DelAccountFail() { return get("DelAccountFail"); }
inline std::string CopySucc() { return get("CopySucc"); }
inline std::string ErrorImage() { return get("ErrorImage"); }
// From here to the end the keys run from lang100146 to lang100152 in the order of the functions.
inline std::string NoNet() { return get("lang100146"); }
inline std::string LoginTip() { return get("lang100147"); }
inline std::string TowerQuitTip() { return get("lang100148"); }
inline std::string TowerRemainChallengeCount() { return get("lang100149"); }
inline std::string TowerLevel() { return get("lang100150"); }
inline std::string HammerUseButCanSell() { return get("lang100151"); }
inline std::string HammerUse() { return get("lang100152"); }

}  // namespace GWord
// clang-format on
