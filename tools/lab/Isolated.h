#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Runs each job in a process of its own, several at once, and gathers what they answer. A job starts with nothing
// loaded or cached, and one that crashes answers nothing. Call it before this process has started a thread.
std::vector<std::optional<std::string>> runIsolated(size_t jobCount, int atOnce,
                                                    const std::function<std::string(size_t job)>& work);
