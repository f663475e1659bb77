#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "data/records/OwedReward.h"
#include "platform/core/Ref.h"

// Keeps account of what the player holds, and fails the run when a reward goes missing or is paid twice.
//
// A reward that has been promised but not handed over (the server refused its gems, or the game ended first) is
// counted as held, so an outage or a quit that only delays it is told apart from one that loses it. Time between
// two calls is one stretch: each ends the last and begins the next, so every frame is accounted to one of them.
struct cfbt_stores;

class Ledger : public Object {
public:
    // Stray input leaves dialogs and drags behind it that the next deed may finish, so that only a chaotic run
    // lets a deed that was seen to grant nothing change what the player holds.
    explicit Ledger(bool deedsMayBeStray) : deedsMayBeStray(deedsMayBeStray) {}

    // Begins the first stretch, on a running game.
    void open();
    // Ends a stretch of play. Whatever the stretch is seen to have granted (a served order, a collected pick-up, a
    // level-up, a room step) must match, to the coin, what the tables and the order said it would be.
    // `servedOrder` is the order that the player handed in, `tappedItem` the entity that it tapped. Nothing else may
    // change then, unless the stretch held `strayInput`, which may have done anything at all besides.
    void closePlay(std::optional<int> servedOrder = {}, std::optional<int> tappedItem = {}, bool strayInput = false);
    // Ends a stretch that held only a restart, a pause, a clock jump, an outage or a resize. It may bring back
    // energy, and pay what was owed; it may not change anything else the player holds. One that `keepsTheBoard`
    // may not change what lies on the shown board either.
    void closeFault(std::string_view fault, bool keepsTheBoard = false);
    // With the server up and the board quiet, nothing may be owed any more.
    void checkNothingOwed();
    // Around each frame: which account the device plays on, and what it holds there. A save that a sign-in takes
    // from the server must be the one that the device left on that account; only such a save, or deleting the
    // account, may take the level down.
    void followAccount(bool frameEnded);

    // The saves that sign-ins took from the server, and those that deleting the account wiped, each with how the
    // level went.
    std::vector<std::string> savesReplaced;

    // How many grants and faults it has checked.
    int grantsChecked = 0;
    int faultsChecked = 0;
    // The rewards of the live features that it has followed: pass levels claimed, wishes made, tower levels won.
    int passes = 0;
    int wishes = 0;
    int tower = 0;
    // Each line whose last generator the player sold or broke, and how.
    std::vector<std::string> lastGeneratorsGone;
    // The item kinds that the end of a pass's period took in the last fault.
    std::set<std::string> takenByPassEnds;
    // The steps of the tower's rooms built, and the tower coins they cost, checked against their rows.
    int towerRoomStepsBuilt = 0;
    long towerCoinsSpent = 0;
    // Over the whole run: what each tag of the game gave of each item kind, and took of it.
    std::map<std::string, std::map<std::string, long>> givenByTag;
    std::map<std::string, std::map<std::string, long>> takenByTag;

private:
    using Counts = std::map<std::string, int>;
    struct Order {
        std::vector<RewardData> rewards;
        std::vector<int> products;
    };
    // What the player holds, with what it is owed; and what tells the ledger what happened.
    struct Holdings {
        // By item kind, and "product N" by product id on the shown board, its desk and what is owed.
        std::map<std::string, int> counts;
        std::optional<int> board;
        int level = 0;
        std::set<std::string> roomSteps;
        std::map<std::string, int> roomStepsPaid;
        // "room step" for each step of the tower's rooms that has been built.
        std::set<std::string> towerRoomSteps;
        std::map<int, Order> orders;
        std::map<int, int> pickUps;
        std::set<int> roomsRewarded;
        // "board room decoration" for each decoration bought or earned.
        std::map<std::string, int> decorations;
        // What is owed, by ticket, for a failure's line.
        std::map<int, std::string> owed;
        // The score of the gold-black cards collected on every board.
        std::map<int, int> goldBlackScores;
        // The day of customers that is running, and how many have been rated.
        int orderEvent = 0;
        int orderEventsRated = 0;
        // The daily order tasks claimed today, by key, with their reward rows; 0 stands for the day's final reward.
        int dailyTaskDay = 0;
        std::map<std::string, int> dailyTasksClaimed;
        // Each pass level claimed in the running periods, "pass period free|paid level", with its reward row.
        std::map<std::string, int> passClaims;
        int wishes = 0;
        // The tasks and final prizes claimed in the daily events and the generator quests, with their reward rows;
        // and the events and quests that run, by "feature board id".
        std::map<std::string, int> taskClaims;
        std::set<std::string> taskOwners;
        // The gold pass's period as saved, and the clock, for a failure's line.
        std::string goldPassPeriod;
        // The periods of every pass, which take their temporary items with them when they end.
        std::string passPeriods;
        // The reward mails that may be claimed, with when each runs out and what it pays.
        std::map<std::string, std::pair<int64_t, std::vector<RewardData>>> mails;
        // While the main board is shown: the lines of which it holds a generator that is not a chest, anywhere on
        // it, in its bag, on its desk or on the way there, each with one of those generators.
        std::map<int, int> generatorLines;
        // The items in bubbles on the shown board, by product, with what each may turn into when its time is up.
        std::map<int, std::pair<int, std::vector<int>>> bubbles;
        // Whether the reward for following the game's page was taken, and whether the dialog that opens the page
        // shows.
        bool followRewardTaken = false;
        bool followAsked = false;
    };

    // The values by which the game tells two saves apart, the energy aside, which time refills.
    struct Progress {
        int level = 0;
        int rooms = 0;
        int gold = 0;
        int gems = 0;
        int gold2 = 0;
        bool operator==(const Progress&) const = default;
        std::string describe() const;
    };
    static Progress progress();
    void onSaveTaken();

    Holdings take();
    void onSold(int productId);
    void onBoardNews(const struct BoardNews& news);
    // A line whose last generator left the main board must have been sold, when the buy-back list offers it again,
    // or struck by a hammer that the player said yes to.
    void checkGeneratorLines(const Holdings& after);
    void onStoreTake(bool succeeded, const cfbt_stores* row);
    void onItemChanged(MyItemType kind, int count, int change, const std::string& tag);
    void onPromised(const OwedReward& owed);
    void onSaveReplaced();
    bool beginAgainIfReplaced();
    void onWithdrawn(const OwedReward& owed);
    // The rewards that the live features booked in the stretch, which the tables are checked against where they can
    // be; and what the features that pay at once paid.
    void addBooked(Counts& expected, std::vector<std::string>& grants, const Holdings& after);
    // The game pays for following its page when it has the focus back after the follow-us dialog opened the page, so
    // a pause after a tap on follow pays it: what it booked for that, when it is paid once, as its row says and from
    // that dialog; nothing, and a failure, otherwise. The booking is taken out of the stretch's.
    Counts takeFollowReward(const Holdings& after);
    // A pass whose period ended takes the temporary items that buying it gave.
    void addPassEnds(Counts& expected, std::vector<std::string>& grants, const Holdings& after) const;
    static std::string owedList(const Holdings& held);
    static void add(Counts& counts, const RewardData& reward, int times = 1);
    // What serving the order pays.
    static void addRewards(Counts& counts, const Order& order);
    // Lines for each count that differs.
    static std::vector<std::string> differences(const Counts& expected, const Counts& found, bool withProducts,
                                                bool onlyExpected);

    const bool deedsMayBeStray;
    // A store entry was taken in the stretch.
    bool tookFromStore = false;
    Holdings before;
    bool isOpen = false;
    bool saveReplaced = false;
    // The products that the game says it sold in this stretch, and what it says a thief took.
    std::vector<int> sold;
    // The items that a hammer broke in this stretch.
    int hammered = 0;
    std::map<std::string, int> stolen;
    // What the game said each change of a held item was for, in this stretch, for a failure's line.
    std::map<std::string, int> changesByTag;
    // What was booked in this stretch, by the tag of the feature that booked it.
    std::map<std::string, Counts> booked;
    // What the game said was spent in this stretch, which stray taps may do.
    Counts spent;
    // What was paid at once, without a booking, by the features that do so.
    std::map<std::string, Counts> paidAtOnce;
    // The account played on as the frame began, "" for none, and what the device held then; and for each account
    // played on, what it held as the frame that left it began, and as that frame ended when the device kept its save.
    std::string account;
    Progress atFrameStart;
    std::map<std::string, std::vector<Progress>> leftOn;
    bool isSaveTakenInFrame = false;
};
