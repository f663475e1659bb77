#pragma once

#include <string>

// Changes the design tables for the current test, before the game starts or while it runs. The changes outlast
// restarts and are undone when the test ends. A running game sees them at once, though rows that it already holds
// keep their old values.
//
//   TestTables::replace("cfbt_map", R"([{"row": 0, "col0": "103,1"}])");
//   TestTables::patch("cfbt_reward", R"({"9001": {"id": 9001, "items": "1,50"}})");
//   TestTables::setConstants(R"({"bagOpenLevel": 1})");
//
// A user group's variant is named "group/table".
namespace TestTables {

// The text stands in for the shipped table. It need not be valid.
void replace(const std::string& table, const std::string& json);
// Keyed tables: adds rows and sets columns of existing ones; null removes. Lists: appends rows.
void patch(const std::string& table, const std::string& json);
// Sets some constants and leaves the rest.
void setConstants(const std::string& json);
// As if the table had not been shipped.
void remove(const std::string& table);

}  // namespace TestTables
