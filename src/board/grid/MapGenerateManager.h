#pragma once

#include <memory>
#include <vector>

#include "board/live/BattleManagerBase.h"

enum class BattleType : int;
struct ProductData;

// Fills a board as it starts, from the save or from the map table, and brings in what is waiting for its desk.
class MapGenerateManager : public BattleManagerBase {
public:
    using BattleManagerBase::BattleManagerBase;
    using Records = std::vector<std::shared_ptr<ProductData>>;

    // True when the map is a new one.
    bool mapCreate();
    bool isNewMap() const;
    // The board's first layout.
    Records getOriginalDatas() const;

    void checkDeskCache();
    // Gives out again what the player's levels should have brought. Only the main board does.
    void checkLevelCompensate();

private:
    bool isDoorOnly() const;
    void originalCreate();
    void recover(Records allDatas);
    void recoverCreator();
    void emptyDeskCache(BattleType cache);
    void createAnywhere(int id);
};
