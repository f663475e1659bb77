#pragma once

struct cf_creatorGet;

// The generator quests' table.
namespace CreatorGetUtils {

// The first row, in table order, that is open, has never run, and whose generator the player has not reached yet.
const cf_creatorGet* getOneOpenConfig();
// The row of that id, or else the table's first; null only for an empty table.
const cf_creatorGet* getConfigById(int id);

}  // namespace CreatorGetUtils
