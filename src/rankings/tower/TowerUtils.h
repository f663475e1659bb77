#pragma once

#include <string>
#include <vector>

struct cf_towerLevel;
struct cf_towerRoom;

// Questions about the tower's tables.
class TowerUtils {
public:
    // The highest level row.
    static int MaxLevel();
    static int MaxRoomId();
    // The row of that level; the table's first, logged, for one it lacks.
    static const cf_towerLevel* getLevelCfg(int level);
    // Whether the tables hold the level's board: a tower area and a map of its type.
    static bool hasBoard(const cf_towerLevel& level);
    // Up to three buff rewards for a choice after `level`, none of one buff group twice, in random order.
    static std::vector<int> getLevelRandomBuffRewardIds(int level, int count);
    // The price of the room's next step, and whether the player has it.
    static bool getBuildRoomPrice(const cf_towerRoom& cfg, int& costGold, int& costTowerCoin);
};

// Draws ids by weight from a text "id,weight|id,weight".
class GroupRandom {
public:
    explicit GroupRandom(const std::string& info);

    // Takes out the first entry of that id.
    GroupRandom& removeOne(int id);
    // One id by weight, which stays in; 0 when none is left.
    int getOne() const;
    // Up to `count` different ids by weight; the picker keeps them all.
    std::vector<int> get(int count) const;

    std::vector<int> ids;
    std::vector<int> weights;
    std::string originalStr;
};
