#pragma once

#include <optional>

// What taking the gold pig's entry pays. Its dialog offers the gems that the pig held when it opened; a take made
// while no dialog offers any pays what the pig holds.
namespace GoldPig {

void offer(int gems);
void withdraw();
// The gems on offer, while a dialog offers them.
std::optional<int> offered();

}  // namespace GoldPig
