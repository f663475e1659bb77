#pragma once

#include <istream>

class HeadlessGame;

// The commands of a script, for --help.
extern const char* const driveCommands;

// Plays a script of one command a line. Returns the exit code: 0 when every line worked and nothing failed.
int drive(HeadlessGame& game, std::istream& script);
