#pragma once

#include <map>
#include <set>
#include <string>

#include "lab/autoplay/BoardSense.h"
#include "lab/autoplay/LivePlay.h"
#include "lab/play/Player.h"
#include "platform/core/Random.h"

class BasePop;
class TeacherPanel;

// A regular player who spends no money. It reads the game's state to decide, and acts by pointer and back key alone.
class Regular {
public:
    // It needs no finer frames than these.
    static constexpr float frameSeconds = 1.f / 20;

    Regular(Stage& game, Player& player, uint64_t seed, bool liveFirst = false, bool takesOffers = false)
        : game(game), player(player), whim(seed), live(game, player, whim, takesOffers), liveFirst(liveFirst) {}

    // Forgets what it has already done in the last visit.
    void beginVisit();
    // Does one thing. False when it is on the main board with nothing left to do. Throws on a screen it cannot leave.
    bool act();
    // Only closes things and walks back; false once it stands on the main board.
    bool returnToMainBoard();

    int merges = 0;
    int ordersServed = 0;
    int sideBoardsEntered = 0;
    int itemsBagged = 0;
    // The tower's floors, by level number: how often each was cleared, and how often its clock ran out (or the run
    // was left) on it, with the orders served of those needed when it last did.
    struct TowerFloor {
        int won = 0;
        int lost = 0;
        std::string lastLoss;
        // The clock's seconds, and the fewest and most of them left at a clear.
        int clock = 0;
        int leastLeft = 0;
        int mostLeft = 0;
    };
    std::map<int, TowerFloor> towerFloors;
    // What it did last, for a trace.
    std::string lastDeed;
    // The order that it handed in and the entity that it tapped in its last deed, for the ledger.
    std::optional<int> servedOrder;
    std::optional<int> tappedItem;

private:
    bool clearScreen();
    void follow(const TeacherPanel& guide);
    void answer(BasePop& pop);
    void noteTowerFloor(const std::string& popName);
    void actAtHome();
    bool actOnBoard(GBattle& battle);
    bool serve(GBattle& battle);
    enum class Reach { inReach, scrolled, covered };
    Reach reachOnStrip(const Ref<Node>& button);
    bool sendAwayHopeless(GBattle& battle, const BoardSense& board);
    bool buyBackAGenerator(GBattle& battle, const BoardSense& board);
    bool buyBackInStore(const Ref<Node>& panel);
    bool makeRoom(GBattle& battle, const BoardSense& board);
    bool produce(GBattle& battle, const BoardSense& board);
    bool travel(GBattle& battle, const BoardSense& board);
    bool leaveSideBoard(GBattle& battle);
    void noteWhereBackLed();
    bool goBackToPlay();
    static bool isBuildingMainRoom();
    static bool isTowerFloor(const GBattle& battle);
    bool wantsToBuild() const;
    bool buildATowerRoom(const Ref<Node>& panel);

    void move(const BoardSense::Move& move);
    // False when something lay over the item, and a touch beside it went to close that instead.
    bool select(const BoardSense::Item& item);
    void use(const BoardSense::Item& item);
    bool touchBesideWhatCovers(const BoardSense::Item& item);
    bool tapIfThere(std::string_view path);
    bool tapAnyButtonIn(const Ref<Node>& node, std::string_view name = {});
    bool did(std::string deed);

    Stage& game;
    Player& player;
    Random whim;
    LivePlay live;
    // Whether each visit begins at home with the live features, and whether this one still has to go there.
    const bool liveFirst;
    bool goesHomeFirst = false;
    // The last one that it tried to unlock.
    BoardSense::Item triedChest;
    bool hasTravelled = false;
    bool hasUnpacked = false;
    bool isLeaving = false;
    bool backLedHome = false;
    int buildAttempts = 0;
    int idleWaits = 0;
    // How often in a row the last deed was the same.
    int repeats = 0;
    // The orders whose customers it would have sent away in this visit, had there been an ad to watch.
    std::set<int> farewellsRefused;
    // The sold generator that it opened the store for, the steps it took there, and how often in this visit it did so
    // and bought nothing.
    int generatorToBuyBack = 0;
    int storeSteps = 0;
    int buyBackTries = 0;
    Ref<Node> answeredPop;
    int answers = 0;
};
