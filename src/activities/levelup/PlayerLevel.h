#pragma once

#include <string>

// Takes the player to the next level once the stars suffice. The level just left pays its reward, booked as owed
// before it is granted, so that it is paid once whatever becomes of the dialog that asked; the boards that the new
// level opens are listed, and the shown board opens the boxes that it unlocks. Raises `ActivityNews` LevelReached,
// and LevelPaid once the reward is granted (for a gain of gems, when the server has taken it).
namespace PlayerLevel {

inline const std::string rewardTag = "LevelUp";

// Spends the stars of the current level. False, with nothing done, at the highest level or without the stars.
bool levelUp();

}  // namespace PlayerLevel
