#pragma once

#include <memory>

#include "data/records/BattleAreaData.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Geometry.h"

struct cfbt_battleArea;

// Keeps the list of boards that the player can enter: it adds them when their time has come, and wipes them after.
class BattleAreaManager : public GSingleton<BattleAreaManager> {
public:
    // Cleared to make the next board chooser open on the branch tab.
    static inline PerRun<bool> willIsTimeSceneOnce{true};

    void setup() override;

    // Brings the list up to date. It waits for the server's time, and spares the board that is being played.
    void refresh();
    // Opens the chooser, or says at that world position that there is no board to choose.
    void show(Vec2 pos);
    // True when the board has opened. For one that is not downloaded yet, the chooser opens instead.
    bool enterBattleByType(BattleType battleType);
    // Null when no gold-black board is available.
    std::shared_ptr<BattleAreaData> getGoldBlackNewest();

    // The board starts empty.
    void addNewData(const cfbt_battleArea& cfg, bool isTimeSceneReopen);
    // Wipes all that was saved of the board.
    void removeOneDada(const std::shared_ptr<BattleAreaData>& data, const cfbt_battleArea& cfg);

private:
    // What became of the re-opened boards.
    struct Rotation {
        bool isRunning = false;
        bool hasEnded = false;
    };

    void onLevelUp();
    void OnNewAncientUnlock(BattleType battleType, int ancientId, bool isHasNewRoom);

    Rotation expireBoards();
    void addDueBoards();
    void turnRotation(Rotation rotation);
    void reopenNextBoard();
    // Mails the score of the cards that were left on the board.
    static void battleGoldBlackClear(const BattleAreaData& data);

    bool isRefreshing = false;
};
