#include "lab/autoplay/Autoplay.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/modules/chance/Bingo.h"
#include "data/modules/chance/CollectExchangeActivity.h"
#include "data/modules/chance/CollectLotteryActivity.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/Store.h"
#include "data/player/User.h"
#include "data/records/ProductData.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "lab/autoplay/Chaos.h"
#include "lab/autoplay/Ledger.h"
#include "lab/autoplay/Progress.h"
#include "lab/autoplay/Regular.h"
#include "lab/play/HeadlessGame.h"
#include "orders/OrderManager.h"
#include "orders/cards/OrderBase.h"
#include "platform/core/Strings.h"
#include "rankings/tower/TowerManager.h"
#include "shell/ui/BaseLayer.h"

namespace {

// From one visit to the next: morning, noon and evening.
constexpr std::array hoursBetweenVisits{5, 6, 13};
// Long enough for every flight to land and every post to arrive.
constexpr double settlingSeconds = 4;
constexpr double longestWayBackSeconds = 600;
// Once the server is back the game catches up with it by itself: its clock asks again every ten seconds until it has
// the server's time, and the upload queue tries again as often. Until then a period or a window that ran out in the
// outage has not ended yet, and gems that the server refused are still owed.
constexpr double catchingUpSeconds = 25;
// Monday 2026-06-01 12:00: the shipped time boards and the weekend gold-black board all open within four weeks.
constexpr int64_t firstMorningUtcSeconds = 1'780'315'200;
constexpr double firstHourSeconds = 3600;
// Six seconds: a reward's flight and a board's rest of three seconds before it is written are over by then.
constexpr int latestKillFrame = 360;

class Run {
public:
    explicit Run(const Autoplay::Options& options)
        : options(options),
          regular(game, player, options.seed, options.liveFirst, options.takeOffers),
          chaos(game, player, ledger, options.seed + 1),
          killDice(options.seed + 2) {
        game.options.seed = options.seed;
        game.options.profile = options.profile;
        game.options.frameSeconds = Regular::frameSeconds;
        game.options.welcomeMailAndNotice = true;
        // A save that the game itself has played on holds the stamps of the wall clock, which must not run back; a
        // fresh one starts when the side boards open, also in an empty folder, where a seed plays the same game.
        const bool isFresh = !options.profile || !std::filesystem::exists(*options.profile) ||
                             std::filesystem::is_empty(*options.profile);
        game.clock.setUtcSeconds(isFresh ? firstMorningUtcSeconds : std::time(nullptr));
        game.aroundFrame = [this](const auto& runFrame) {
            ledger.followAccount(false);
            runFrame();
            ledger.followAccount(true);
            secondsPlayed += Regular::frameSeconds;
            if (this->options.counter) countGuests();
        };
    }

    int play() {
        const auto start = std::chrono::steady_clock::now();
        if (!guarded([this] { playDays(); }) && game.isRunning()) fmt::print("{}", player.tree("GUIManager/pop"));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!game.isRunning()) game.start();
        if (options.picture) player.screenshot(*options.picture);
        const std::string outcome = standing();
        const size_t board = boardDigest();
        game.quit();

        if (options.counter) printCounter();
        printTowerFloors();
        if (options.paid) printPaid();
        fmt::print("ledger grants={} faults={}\nboard={:016x}\n", ledger.grantsChecked, ledger.faultsChecked, board);
        long towerCoinsEarned = 0;
        for (const auto& [tag, kinds] : ledger.givenByTag) {
            if (const auto found = kinds.find(enumName(MyItemType::TowerCoin)); found != kinds.end())
                towerCoinsEarned += found->second;
        }
        fmt::print("tower coins earned={} spent on {} room steps={}\n", towerCoinsEarned, ledger.towerRoomStepsBuilt,
                   ledger.towerCoinsSpent);
        if (!ledger.savesReplaced.empty())
            fmt::print("saves replaced: {}\n", strings::join(ledger.savesReplaced, "; "));
        if (!ledger.lastGeneratorsGone.empty())
            fmt::print("last generators gone: {}\n", strings::join(ledger.lastGeneratorsGone, "; "));
        if (options.killEvery > 0)
            fmt::print("kills={} of which before the board was saved={}\n", killsOnASavedBoard + killsOnAnUnsavedBoard,
                       killsOnAnUnsavedBoard);
        fmt::print("sim_speed={:.0f}\n{} errors={} passes={} wishes={} tower={}\n", secondsPlayed / took.count(),
                   outcome, Log::failures().size(), ledger.passes, ledger.wishes, ledger.tower);
        return Log::failures().empty() ? 0 : 1;
    }

private:
    void printPaid() const {
        for (const auto& [title, byTag] : {std::pair{"given", &ledger.givenByTag}, {"taken", &ledger.takenByTag}}) {
            for (const auto& [tag, kinds] : *byTag) {
                std::vector<std::string> parts;
                for (const auto& [kind, count] : kinds) parts.push_back(fmt::format("{}={}", kind, count));
                fmt::print("{} by \"{}\": {}\n", title, tag, strings::join(parts, " "));
            }
        }
    }

    void playDays() {
        game.start();
        ledger.open();
        checkSoundness();
        for (int day = 1; day <= options.days; ++day) {
            for (const int hours : hoursBetweenVisits) {
                const double arrived = secondsPlayed;
                visit();
                checkRestart();
                game.restart(std::max(hours * 3600 - (secondsPlayed - arrived), 0.0));
                ledger.closeFault("night away");
            }
            fmt::print(
                "day {}: {} gold={} gems={} bagged={} sideBoards={} minutes={:.0f} orderDay={} {} {} "
                "savesReplaced={}\n",
                day, standing(), DB::User().getItem(MyItemType::Gold), DB::User().getItem(MyItemType::Gems),
                regular.itemsBagged, regular.sideBoardsEntered, secondsPlayed / 60,
                DB::Order().GetDay(BattleType::battle), towerStanding(), cardGames(), ledger.savesReplaced.size());
            std::fflush(stdout);
        }
    }

    // How far the card games have been played, and the tokens held for them.
    static std::string cardGames() {
        const auto& user = DB::User();
        return fmt::format("boxes={} swaps={} draws={} tokens={}/{}/{}", int{DB::Bingo().TotalBingoOpenCount},
                           int{DB::CollectExchangeActivity().TotalExchangeCount},
                           int{DB::CollectLotteryActivity().TotalLotteryCount},
                           user.getItem(MyItemType::CollectItem504), user.getItem(MyItemType::CollectItem503),
                           user.getItem(MyItemType::CollectItem502));
    }

    void visit() {
        regular.beginVisit();
        for (int deeds = 0; deeds < options.mostDeeds; ++deeds) {
            if (options.chaos) trace(chaos.maybeStrike());
            const bool goesOn = regular.act();
            // What the deed sets going lands while the player looks on, and is still the deed's.
            if (options.thinkSeconds > 0) game.wait(options.thinkSeconds);
            // A kill comes while what the deed set going is still on its way: a flight, a reward's dialog, a board
            // that has not yet been saved.
            const bool isKilled = options.killEvery > 0 && killDice.range(0, options.killEvery) == 0;
            if (isKilled) game.frames(killDice.range(0, latestKillFrame));
            ledger.closePlay(regular.servedOrder, regular.tappedItem);
            trace(regular.lastDeed);
            checkSoundness();
            if (isKilled) {
                // A board is written once it has rested for a moment: a kill before then takes it back to its last
                // save, with the energy spent on it since, while everything else stays.
                const Ref<GBattle> battle = GBattle::ActiveBattle();
                const bool isBoardSaved = battle && !battle->battleDataSaveRobot()->isDirty();
                game.crash();
                ledger.closeFault("kill", isBoardSaved);
                ++(isBoardSaved ? killsOnASavedBoard : killsOnAnUnsavedBoard);
                trace(isBoardSaved ? "killed" : "killed before the board was saved");
                checkSoundness();
            }
            if (!goesOn) break;
        }
        chaos.calmDown();
    }

    void settle() {
        const double deadline = secondsPlayed + longestWayBackSeconds;
        do {
            while (returnToMainBoard() && secondsPlayed < deadline) trace(regular.lastDeed);
            if (secondsPlayed >= deadline) checked::fail("cannot get back to the main board: " + regular.lastDeed);
            game.wait(settlingSeconds);
            game.waitUntil(hasCaughtUpWithTheServer, catchingUpSeconds);
            ledger.closePlay();
        } while (returnToMainBoard() || hasBubbles());
    }

    static bool hasCaughtUpWithTheServer() {
        return GTimeServer::IsServerTime() && DB::Store().OwedRewards.Count() == 0;
    }

    bool returnToMainBoard() {
        const bool goesOn = regular.returnToMainBoard();
        ledger.closePlay();
        return goesOn;
    }

    void checkRestart() {
        settle();
        ledger.checkNothingOwed();
        const std::vector<std::string> before = describeProgress();
        game.restart();
        ledger.closeFault("restart");
        const std::vector<std::string> after = describeProgress();
        std::vector<std::string> lost, gained;
        std::ranges::set_difference(before, after, std::back_inserter(lost));
        std::ranges::set_difference(after, before, std::back_inserter(gained));
        // A start rebuilds the strip, and that may let in a customer who was waiting for a place.
        std::erase_if(gained, [](const std::string& line) { return line.starts_with("order "); });
        forgiveWhatAPassEndTook(lost, gained);
        if (!lost.empty() || !gained.empty())
            Log::failure("A restart lost [{}] and gained [{}]", strings::join(lost, "; "), strings::join(gained, "; "));
    }

    // A pass whose period is over takes the temporary items that buying it gave when the next start (or the next way
    // home) sees the period end, the bag's extra slots among them; a bag that holds more than it now may lets out
    // what no longer fits, onto the board or the desk, when it is next asked. An item that left a bag which is full
    // now did not fit; one that left a bag with room to spare was lost.
    void forgiveWhatAPassEndTook(std::vector<std::string>& lost, std::vector<std::string>& gained) const {
        std::erase_if(lost, [this](const std::string& line) {
            return ledger.takenByPassEnds.contains(line.substr(0, line.find(' ')));
        });
        const Ref<GBattle> battle = GBattle::ActiveBattle();
        for (auto left = lost.begin(); left != lost.end();) {
            const std::vector<std::string> words = strings::split(*left, ' ');
            const cfbt_product* cfg = words.size() == 5 && words[0] == "item" && words[4] == "Bag"
                                          ? DataCfg::GetProduct(std::stoi(words[1]))
                                          : nullptr;
            const BagType bag = cfg && !cfg->creatorIDs.empty() ? BagType::Creator : BagType::Common;
            const std::string prefix = left->substr(0, left->size() - std::string_view("Bag").size());
            const auto out = std::ranges::find_if(
                gained, [&](const std::string& line) { return line.starts_with(prefix) && !line.ends_with(" Bag"); });
            if (cfg && out != gained.end() && !battle->productManager()->canPutBag(bag)) {
                gained.erase(out);
                left = lost.erase(left);
            } else {
                ++left;
            }
        }
    }

    // Tells saved main boards apart by what lies where.
    static size_t boardDigest() {
        std::string items;
        for (const ProductCompressData& item : DB::Products().CompressDatas.valueOr(BattleType::battle)) {
            items += strings::join(item.d, ",") + ";";
        }
        return std::hash<std::string>()(items);
    }

    std::string standing() const {
        return fmt::format("level={} orders={} rooms={} merges={}", DB::User().Level.Get(), regular.ordersServed,
                           mainRoomsFinished(), regular.merges);
    }

    // The week's best level and the player's place, the tower coins held and those spent on the tower's rooms, and
    // the rooms built.
    static std::string towerStanding() {
        const DataCenter::Tower& tower = DB::Tower();
        int spent = 0;
        int steps = 0;
        for (const cf_towerRoom& room : DataCfg::cf_towerRooms()) {
            const bool isFinished = tower.RoomFinish.Contains(room.id);
            if (!isFinished && room.id != tower.RoomId) continue;
            const int builds = isFinished ? room.maxStep + 1 : tower.RoomStep.Get();
            const std::vector<std::string> costs = strings::split(room.costs, '|');
            for (int step = 0; step < builds && step < std::ssize(costs); ++step) {
                const std::vector<int> price = GUtils::strSplit2Int(costs[step], ',');
                spent += price.size() > 1 ? price[1] : 0;
            }
            steps += builds;
        }
        // The player's place among the week's climbers, as the ranking shows it.
        std::shared_ptr<AIDataBase> own;
        TowerManager::ins().GetPlayerData(own);
        return fmt::format("tower={} towerRank={} towerCoins={} towerCoinsSpent={} towerRooms={} towerSteps={}",
                           TowerManager::ins().score(), own ? own->ranking : 0,
                           DB::User().getItem(MyItemType::TowerCoin), spent, tower.RoomFinish.Count(), steps);
    }

    void printTowerFloors() const {
        std::string floors;
        for (const auto& [level, floor] : regular.towerFloors) {
            floors += fmt::format(" {}={}/{}", level, floor.won, floor.lost);
            if (floor.won > 0)
                floors += fmt::format("[{}-{} of {}s left]", floor.leastLeft, floor.mostLeft, floor.clock);
            if (!floor.lastLoss.empty()) floors += fmt::format("({})", floor.lastLoss);
        }
        fmt::print("tower floors won/lost (orders served when last lost):{}\n", floors);
    }

    // The guests at the main counter, frame by frame, while the main board is in view in the first hour: the home
    // screen and the side boards hide it. The trace tells each change, -1 for out of view, with the order of each
    // card and a star where it can be served.
    void countGuests() {
        if (secondsPlayed > firstHourSeconds) return;
        const Ref<GBattle> battle = GBattle::ActiveBattle();
        const bool isInPlay =
            battle && battle->isMain() && battle->orderManager() && BaseLayer::IsLayer(MainLayerTypes::Battle);
        const int guests = isInPlay ? battle->orderManager()->getOrderCount(true) : -1;
        if (options.trace && guests != lastGuests) {
            std::string who;
            if (isInPlay) {
                for (const auto& card : battle->orderManager()->orders.values()) {
                    who += fmt::format(" {}:{}{}", card->data->id, strings::join(card->data->products, "|"),
                                       card->canSubmit ? "*" : "");
                }
            }
            fmt::print(stderr, "{:.0f}s guests {} on order day {}{}\n", secondsPlayed, guests,
                       DB::Order().GetDay(BattleType::battle), who);
        }
        lastGuests = guests;
        if (!isInPlay) return;
        seats = cf_const::values().orderMaxCount;
        secondsByGuests[std::min(guests, static_cast<int>(secondsByGuests.size()) - 1)] += Regular::frameSeconds;
    }

    void printCounter() const {
        double total = 0;
        for (const double seconds : secondsByGuests) total += seconds;
        std::string shares;
        for (size_t guests = 0; guests < secondsByGuests.size(); ++guests) {
            shares += fmt::format(" {}={:.1f}%", guests, total > 0 ? 100 * secondsByGuests[guests] / total : 0.0);
        }
        fmt::print("counter first hour: on the main board {:.0f} s of {:.0f}; guests{}; full at {}\n", total,
                   firstHourSeconds, shares, seats);
    }

    void trace(const std::string& deed) {
        if (!options.trace) return;
        for (; savesTraced < ledger.savesReplaced.size(); ++savesTraced)
            fmt::print(stderr, "{:.0f}s save replaced: {}\n", secondsPlayed, ledger.savesReplaced[savesTraced]);
        if (!deed.empty()) fmt::print(stderr, "{:.0f}s {}\n", secondsPlayed, deed);
    }

    const Autoplay::Options& options;
    HeadlessGame game;
    Player player{game};
    Ledger ledger{options.chaos};
    Regular regular;
    Chaos chaos;
    double secondsPlayed = 0;
    Random killDice;
    int killsOnASavedBoard = 0;
    int killsOnAnUnsavedBoard = 0;
    std::array<double, 6> secondsByGuests{};
    int seats = 0;
    int lastGuests = -1;
    size_t savesTraced = 0;
};

}  // namespace

int Autoplay::run(const Options& options) {
    return Run(options).play();
}
