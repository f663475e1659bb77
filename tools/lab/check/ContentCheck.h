#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Check {

class PackedContent;

// One line for each fault of the tables, and of the texts, pictures and sounds that they and the game name.
std::vector<std::string> findProblems(const PackedContent& content);

}  // namespace Check

// `kestrova-lab check-content`: prints those problems and those of the templates, and gives the exit code.
int checkContent(const std::filesystem::path& packedFolder, std::ostream& out);
